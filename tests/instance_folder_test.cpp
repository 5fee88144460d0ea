// The folder and lock files by which the copies of one session see each
// other, on the real file system: the folder is the user's alone or
// refused, whatever another user left under its name; a lock file that is
// a pipe, a link or another user's is refused at once, never waited on;
// the files of sessions that are over go, those held stay. And the shipped
// program with no runtime folder: it says what it refuses and leaves one
// file, not one per session.
#include "platform/x11/instance_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "run_process.h"

using reminder::x11::lockFileIn;
using reminder::x11::openPrivateFolder;
using reminder::x11::PrivateFolder;
using reminder::x11::sweepUnheld;

namespace {

// A user that is not this one, for what another user leaves behind.
constexpr uid_t kOtherUser = 65534;

QByteArray local(const QString& path) { return path.toLocal8Bit(); }

// Puts at path what a case names: a folder (0700, or with the mode given
// as "folder 0755"), a file, a pipe, a link to a folder or file of this
// user's, or any of those of another user ("others' pipe"). False where
// the case needs root to give a file away.
bool place(const QString& path, const QString& what) {
    const QByteArray p = local(path);
    const bool others = what.startsWith(QLatin1String("others' "));
    const QString kind = others ? what.mid(8) : what;
    if (kind.startsWith(QLatin1String("folder"))) {
        const mode_t mode = kind.size() > 7 ? mode_t(kind.mid(7).toUInt(nullptr, 8)) : 0700;
        if (mkdir(p.constData(), 0700) != 0 || chmod(p.constData(), mode) != 0) return false;
    } else if (kind == QLatin1String("file")) {
        const int fd = open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return false;
        close(fd);
    } else if (kind == QLatin1String("pipe")) {
        if (mkfifo(p.constData(), 0666) != 0) return false;
    } else if (kind.startsWith(QLatin1String("link to "))) {
        const QByteArray target = p + ".target";
        if (!place(path + ".target", kind.mid(8)) || symlink(target.constData(), p.constData()) != 0) return false;
    } else {
        return false;
    }
    return !others || (geteuid() == 0 && lchown(p.constData(), kOtherUser, kOtherUser) == 0);
}

}  // namespace

class InstanceFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_tmp, m_runtime, m_ours;

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_tmp = m_dir.filePath(QStringLiteral("%1-%2").arg(QTest::currentTestFunction(), QTest::currentDataTag()));
        m_runtime = m_tmp + "-runtime";
        m_ours = m_tmp + "/pauzio-" + QString::number(geteuid());
        QVERIFY(QDir().mkpath(m_tmp));
        qputenv("TMPDIR", local(m_tmp));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Which folder is used, made, or refused.
    void theFolder_data() {
        QTest::addColumn<QString>("runtime");  // what XDG_RUNTIME_DIR names; empty: unset
        QTest::addColumn<QString>("there");    // what is at TMPDIR/pauzio-UID beforehand; empty: nothing
        QTest::addColumn<QString>("used");     // "runtime", "ours", or part of the refusal
        QTest::addRow("the runtime folder") << "folder"
                                            << ""
                                            << "runtime";
        QTest::addRow("no runtime folder: one is made") << ""
                                                        << ""
                                                        << "ours";
        QTest::addRow("the one made earlier") << ""
                                              << "folder"
                                              << "ours";
        QTest::addRow("a runtime folder open to others is passed over") << "folder 0755"
                                                                        << ""
                                                                        << "ours";
        QTest::addRow("a runtime folder of another user is passed over") << "others' folder"
                                                                         << ""
                                                                         << "ours";
        QTest::addRow("a folder open to others") << ""
                                                 << "folder 0755"
                                                 << "mode 0755, open to others";
        QTest::addRow("a folder of another user") << ""
                                                  << "others' folder"
                                                  << "owned by user 65534";
        QTest::addRow("a link to a folder of this user's") << ""
                                                           << "link to folder"
                                                           << "not a folder";
        QTest::addRow("a file") << ""
                                << "file"
                                << "not a folder";
        QTest::addRow("another user's pipe") << ""
                                             << "others' pipe"
                                             << "not a folder";
    }

    void theFolder() {
        QFETCH(QString, runtime);
        QFETCH(QString, there);
        QFETCH(QString, used);
        if (!runtime.isEmpty()) {
            if (!place(m_runtime, runtime)) QSKIP("giving a file to another user needs root");
            qputenv("XDG_RUNTIME_DIR", local(m_runtime));
        }
        if (!there.isEmpty() && !place(m_ours, there)) QSKIP("giving a file to another user needs root");
        alarm(10);  // a folder name that blocks the open ends the test here
        const PrivateFolder folder = openPrivateFolder();
        alarm(0);
        if (used == QLatin1String("runtime") || used == QLatin1String("ours")) {
            QVERIFY2(folder.fd >= 0, folder.refusal.c_str());
            QCOMPARE(QString::fromStdString(folder.path), used == QLatin1String("runtime") ? m_runtime : m_ours);
            struct stat info {};
            QCOMPARE(fstat(folder.fd, &info), 0);
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
            QCOMPARE(info.st_uid, geteuid());
            close(folder.fd);
        } else {
            QCOMPARE(folder.fd, -1);
            QCOMPARE(QString::fromStdString(folder.path), m_ours);
            QCOMPARE(QString::fromStdString(folder.refusal), used);
        }
    }

    // What a lock file's name may hold: only a regular file of this user's
    // is locked; the rest is refused at once.
    void theLockFile_data() {
        QTest::addColumn<QString>("there");  // empty: nothing
        QTest::addColumn<bool>("locked");
        QTest::addRow("nothing: made") << "" << true;
        QTest::addRow("a file of this user's") << "file" << true;
        QTest::addRow("a pipe") << "pipe" << false;
        QTest::addRow("another user's pipe") << "others' pipe" << false;
        QTest::addRow("another user's file") << "others' file" << false;
        QTest::addRow("a link to a file of this user's") << "link to file" << false;
        QTest::addRow("a folder") << "folder" << false;
    }

    void theLockFile() {
        QFETCH(QString, there);
        QFETCH(bool, locked);
        const int folder = open(local(m_tmp).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        if (!there.isEmpty() && !place(m_tmp + "/pauzio-x.lock", there))
            QSKIP("giving a file to another user needs root");
        alarm(10);  // a pipe opened for reading waits for a writer: the test ends here
        const int fd = lockFileIn(folder, "pauzio-x.lock", LOCK_EX);
        alarm(0);
        QCOMPARE(fd >= 0, locked);
        if (fd >= 0) {
            struct stat info {};
            QCOMPARE(fstat(fd, &info), 0);
            QVERIFY(S_ISREG(info.st_mode));
            QCOMPARE(info.st_mode & 0077, mode_t(0));
            close(fd);
        }
        close(folder);
    }

    // Two launches of one session: while a copy holds its shared lock no
    // other takes the file exclusively, and a clean-up by a launch of
    // another session leaves it; once the copy has ended, the file goes.
    void sessionsThatAreOverAreSwept() {
        const int folder = open(local(m_tmp).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(folder >= 0);
        const int copy = lockFileIn(folder, "pauzio-running.lock", LOCK_SH);
        QVERIFY(copy >= 0);
        QCOMPARE(lockFileIn(folder, "pauzio-running.lock", LOCK_EX), -1);
        const int second = lockFileIn(folder, "pauzio-running.lock", LOCK_SH);
        QVERIFY(second >= 0);
        close(second);
        const int over = lockFileIn(folder, "pauzio-over.lock", LOCK_SH);
        QVERIFY(over >= 0);
        close(over);
        const int self = lockFileIn(folder, "pauzio-self.lock", LOCK_EX);
        QVERIFY(self >= 0);
        QVERIFY(place(m_tmp + "/pauzio-pipe.lock", "pipe"));
        QVERIFY(place(m_tmp + "/other.lock", "file"));

        sweepUnheld(folder, "pauzio-", ".lock", "pauzio-self.lock");
        QStringList left = QDir(m_tmp).entryList(QDir::Files | QDir::System);
        left.sort();
        QCOMPARE(left, (QStringList{"other.lock", "pauzio-pipe.lock", "pauzio-running.lock", "pauzio-self.lock"}));

        close(copy);
        sweepUnheld(folder, "pauzio-", ".lock", "pauzio-self.lock");
        QVERIFY(!QFile::exists(m_tmp + "/pauzio-running.lock"));
        close(self);
        close(folder);
    }

    // The program with no runtime folder, before it finds no display: one
    // lock file is left in its own folder however many sessions it ran in;
    // a folder another user could reach is named in a line, and refused.
    void theProgramWithNoRuntimeFolder() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("TMPDIR", m_tmp);
        env.insert("LC_MESSAGES", "en_US.UTF-8");  // the lines as written
        for (const char* bus : {"unix:path=/nonexistent/one", "unix:path=/nonexistent/two", "disabled:"}) {
            env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
            const auto outcome = testing_support::runProcess(PAUZIO_PATH, {}, env);
            QCOMPARE(outcome.code, 255);
            QVERIFY2(!outcome.err.contains("folder"), qPrintable(outcome.err));
        }
        QCOMPARE(QDir(m_ours).entryList(QDir::Files | QDir::System).size(), 1);

        QVERIFY(chmod(local(m_ours).constData(), 0777) == 0);
        const auto outcome = testing_support::runProcess(PAUZIO_PATH, {}, env);
        QCOMPARE(outcome.code, 255);
        const QString line = "pauzio: " + m_ours +
                             " is not a folder of this user's alone (mode 0777, open to "
                             "others); not used\n";
        QVERIFY2(outcome.err.startsWith(line), qPrintable(outcome.err));
    }
};

QTEST_GUILESS_MAIN(InstanceFolderTest)
#include "instance_folder_test.moc"
