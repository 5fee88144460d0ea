// The save of the settings file on a POSIX file system: a link (a dotfile
// kept elsewhere) written through, the mode and owner kept, and nothing
// left behind by a save that was cut short.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_text.h"
#include "platform/files.h"
#include "settings_file.h"

using reminder::detail::saveSettings;

namespace {

// A process id that no process has: a child's, once it has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

class SettingsSavePosixTest : public QObject {
    Q_OBJECT

private slots:
    // The file's mode stays whatever the umask says, and its owner where
    // the program may give it (as root, any).
    void keepsTheModeAndOwner() {
        const mode_t mask = ::umask(022);
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio.conf");
        for (const mode_t mode : {0600, 0640, 0660, 0604}) {
            write(path, "[reminder]\ninterval_minutes=45\n");
            QCOMPARE(::chmod(QFile::encodeName(path), mode), 0);
            const bool root = ::geteuid() == 0;
            if (root) QCOMPARE(::chown(QFile::encodeName(path), 65534, 65534), 0);
            const std::string error = saveSettings(path.toStdString(), {{"interval_minutes", "50"}});
            QVERIFY2(error.empty(), error.c_str());
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(path), &info), 0);
            QCOMPARE(info.st_mode & 07777, mode);
            if (root) QCOMPARE(info.st_uid, uid_t(65534));
            QCOMPARE(read(path), QByteArray("[reminder]\ninterval_minutes=50\n"));
        }
        ::umask(mask);
    }

    // A settings file that is a link (a dotfile kept elsewhere) stays a
    // link: the file it points to is edited, its mode kept.
    void aLinkIsWrittenThrough_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("a link to a file in another folder") << "absolute";
        QTest::addRow("a relative link") << "relative";
        QTest::addRow("a link to a link") << "chain";
        QTest::addRow("a link to nothing: its file is made") << "dangling";
    }

    void aLinkIsWrittenThrough() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString path = dir.filePath("config/pauzio/pauzio.conf");
        const QString target = dir.filePath("dotfiles/pauzio.conf");
        QDir().mkpath(QFileInfo(path).path());
        QDir().mkpath(QFileInfo(target).path());
        if (how != "dangling") {
            write(target, "; kept elsewhere\n[reminder]\ninterval_minutes=45\n");
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        QString link = target;
        if (how == "relative") link = "../../dotfiles/pauzio.conf";
        if (how == "chain") {
            link = dir.filePath("dotfiles/current.conf");
            QVERIFY(QFile::link(target, link));
        }
        QCOMPARE(::symlink(QFile::encodeName(link), QFile::encodeName(path)), 0);
        const std::string error = saveSettings(path.toStdString(), {{"interval_minutes", "50"}});
        QVERIFY2(error.empty(), error.c_str());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
        QCOMPARE(read(target), how == "dangling" ? QByteArray("[reminder]\ninterval_minutes=50\n")
                                                 : QByteArray("; kept elsewhere\n[reminder]\ninterval_minutes=50\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(target), &info), 0);
        if (how != "dangling") QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"pauzio.conf"});
    }

    // Links in a loop lead to no file: refused, nothing written.
    void linksInALoop() {
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio.conf");
        QVERIFY(QFile::link(dir.filePath("other.conf"), path));
        QVERIFY(QFile::link(path, dir.filePath("other.conf")));
        const std::string error = saveSettings(path.toStdString(), {{"interval_minutes", "50"}});
        QVERIFY2(error.find("symbolic links") != std::string::npos, error.c_str());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"other.conf", "pauzio.conf"}));
    }

    // What a save killed on its way left (its temporary file, named after
    // the process) goes at the next save and at the next start; a save
    // under way in a process that is there stays, and so do the person's
    // own files.
    void whatAKilledSaveLeftIsRemoved_data() {
        QTest::addColumn<bool>("atStart");  // else at the next save
        QTest::addRow("at the next save") << false;
        QTest::addRow("at the next start") << true;
    }

    void whatAKilledSaveLeftIsRemoved() {
        QFETCH(bool, atStart);
        QTemporaryDir dir;
        const QString path = dir.filePath("pauzio.conf");
        write(path, "[reminder]\ninterval_minutes=45\n");
        const QString killed = QStringLiteral(".pauzio.conf.saving-%1-a1B2c3").arg(endedProcess());
        const QString underWay = QStringLiteral(".pauzio.conf.saving-%1-d4E5f6").arg(::getppid());
        const QStringList theirs{".pauzio.conf.saving-x", "pauzio.conf.bak", "pauzio.conf.saving-1-abcdef"};
        for (const QString& name : QStringList{killed, underWay} + theirs) write(dir.filePath(name), "partial");
        if (atStart)
            reminder::platform::removeStaleSaves(QFile::encodeName(path));
        else
            QVERIFY(saveSettings(path.toStdString(), {{"interval_minutes", "50"}}).empty());
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QStringList expected = QStringList{underWay, "pauzio.conf"} + theirs;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_MAIN(SettingsSavePosixTest)
#include "settings_save_posix_test.moc"
