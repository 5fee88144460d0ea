// The autostart entry as pauzio --autostart writes it, run as the shipped
// program in a home of its own: from folders with hostile names, on a disk
// that fails the write, and over a link. An entry is written only when the
// desktops read it back as exactly this program with --start --hidden;
// otherwise the command says why in one line and the old entry stays.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "autostart_reading.h"
#include "english_terminal.h"
#include "run_process.h"

namespace {

namespace fs = std::filesystem;
using namespace autostart_reading;
using testing_support::Outcome;

constexpr char kOldEntry[] = "[Desktop Entry]\nType=Application\nName=Old\nExec=true\n";

// A home of its own, with no display and no pauzio on PATH.
struct Home {
    QTemporaryDir dir;
    // Removed here: QTemporaryDir leaves names that are not UTF-8 behind.
    Home() { dir.setAutoRemove(false); }
    ~Home() { fs::remove_all(QFile::encodeName(dir.path()).toStdString()); }
    QString folder() const { return dir.path() + "/config/autostart"; }
    QString entry() const { return folder() + "/io.github.pauzio.Pauzio.desktop"; }
    // Everything in the autostart folder: a file left half-written shows here.
    QStringList files() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QProcessEnvironment env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("PATH", dir.path() + "/no-programs");
        return env;
    }
};

// The shipped program in a folder of that name (any bytes), and a plain link
// to start it by: through /proc/self/exe it sees the folder's real name.
struct Placed {
    QString launcher;
    QByteArray program;
};

Placed placeProgram(const Home& home, const QByteArray& name) {
    const fs::path folder = fs::path(QFile::encodeName(home.dir.path()).toStdString()) / name.toStdString();
    fs::create_directories(folder);
    std::error_code linked;
    fs::create_hard_link(PAUZIO_PATH, folder / "pauzio", linked);
    if (linked) fs::copy_file(PAUZIO_PATH, folder / "pauzio");
    const QString launcher = home.dir.path() + "/launch-pauzio";
    fs::create_symlink(folder / "pauzio", QFile::encodeName(launcher).toStdString());
    return {launcher, QByteArray::fromStdString((folder / "pauzio").string())};
}

// One line on standard error, with no control character to break it.
bool oneLine(const QString& err) {
    return err.endsWith('\n') &&
           std::none_of(err.begin(), err.end() - 1, [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

class AutostartTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    void aProgramPathIsNamedExactlyOrRefused_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("refusal");  // why, a regular expression; empty: written
        QTest::addRow("a space") << QByteArray("my programs") << "";
        QTest::addRow("double quotes") << QByteArray("say \"hi\"") << "";
        QTest::addRow("backticks") << QByteArray("`id`") << "";
        QTest::addRow("a dollar") << QByteArray("$HOME") << "";
        QTest::addRow("a backslash") << QByteArray("a\\b") << "";
        QTest::addRow("a backslash before a quote") << QByteArray("a\\\"b\\") << "";
        QTest::addRow("the shell's other reserved characters") << QByteArray("it's #;&|<>~*?()=") << "";
        QTest::addRow("UTF-8 beyond ASCII") << QByteArray("休息 café") << "";
        QTest::addRow("a newline that would start a second Exec key")
            << QByteArray("nl\nExec=touch PWNED\nX-Junk=") << "control character";
        QTest::addRow("a tab") << QByteArray("a\tb") << "control character";
        QTest::addRow("a carriage return") << QByteArray("a\rb") << "control character";
        QTest::addRow("a delete") << QByteArray(
                                         "a\x7f"
                                         "b")
                                  << "control character";
        QTest::addRow("a C1 control (next line)") << QByteArray(
                                                         "a\xc2\x85"
                                                         "b")
                                                  << "control character";
        QTest::addRow("a percent sign") << QByteArray("50%f") << "'%'";
        QTest::addRow("Latin-1, not UTF-8") << QByteArray("caf\xe9") << "not UTF-8";
        QTest::addRow("a byte that is never UTF-8") << QByteArray(
                                                           "a\xff"
                                                           "b")
                                                    << "not UTF-8";
    }

    void aProgramPathIsNamedExactlyOrRefused() {
        QFETCH(QByteArray, folder);
        QFETCH(QString, refusal);
        Home home;
        const Placed placed = placeProgram(home, folder);
        QVERIFY(QDir().mkpath(home.folder()));
        QVERIFY(writeFile(home.entry(), kOldEntry));
        const Outcome outcome = testing_support::runProcess(placed.launcher, {"--autostart", "on"}, home.env());
        QCOMPARE(home.files(), QStringList{"io.github.pauzio.Pauzio.desktop"});
        if (refusal.isEmpty()) {
            QCOMPARE(outcome.code, 0);
            QCOMPARE(outcome.err, QString());
            const QString problem = entryProblem(home.entry(), placed.program, home.dir.path());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        } else {
            QCOMPARE(outcome.code, 1);
            QCOMPARE(outcome.out, QString());
            QVERIFY2(oneLine(outcome.err) && outcome.err.startsWith("pauzio: cannot ") &&
                         QRegularExpression(refusal).match(outcome.err).hasMatch(),
                     qPrintable(outcome.err));
            QCOMPARE(readAll(home.entry()), QByteArray(kOldEntry));
        }
    }

    void aFailedWriteKeepsTheOldEntry_data() {
        QTest::addColumn<bool>("fullFileSystem");
        QTest::addRow("a write cut short by the file size limit") << false;
        QTest::addRow("a file system with no space left") << true;
    }

    void aFailedWriteKeepsTheOldEntry() {
        QFETCH(bool, fullFileSystem);
        Home home;
        QVERIFY(QDir().mkpath(home.folder()));
        // One page of tmpfs, which the old entry fills.
        struct Unmount {
            QString path;
            ~Unmount() {
                if (!path.isEmpty()) QProcess::execute("umount", {path});
            }
        } unmount;
        if (fullFileSystem) {
            if (::geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4k", "tmpfs", home.folder()}) != 0)
                QSKIP("no tmpfs can be mounted here");
            unmount.path = home.folder();
        }
        QVERIFY(writeFile(home.entry(), kOldEntry));
        QProcess process;
        process.setProcessEnvironment(home.env());
        // Past 64 bytes a write is cut short, then fails (SIGXFSZ ignored).
        if (!fullFileSystem)
            process.setChildProcessModifier([] {
                const rlimit limit{64, 64};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            });
        process.start(PAUZIO_PATH, {"--autostart", "on"});
        QVERIFY(process.waitForFinished(20'000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(oneLine(err) && err.startsWith("pauzio: cannot write " + home.entry() + ": "), qPrintable(err));
        QCOMPARE(readAll(home.entry()), QByteArray(kOldEntry));
        QCOMPARE(home.files(), QStringList{"io.github.pauzio.Pauzio.desktop"});
    }

    void aLinkIsReplacedOrRemovedNeverWrittenThrough_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("targetExists");
        QTest::addRow("on, a link to a file") << true << true;
        QTest::addRow("on, a dangling link") << true << false;
        QTest::addRow("off, a link to a file") << false << true;
        QTest::addRow("off, a dangling link") << false << false;
    }

    void aLinkIsReplacedOrRemovedNeverWrittenThrough() {
        QFETCH(bool, on);
        QFETCH(bool, targetExists);
        Home home;
        const Placed placed = placeProgram(home, "programs");
        const QString target = home.dir.path() + "/notes.txt";
        if (targetExists) QVERIFY(writeFile(target, "my notes\n"));
        QVERIFY(QDir().mkpath(home.folder()));
        QVERIFY(QFile::link(target, home.entry()));
        const Outcome outcome =
            testing_support::runProcess(placed.launcher, {"--autostart", on ? "on" : "off"}, home.env());
        QCOMPARE(outcome.code, 0);
        QVERIFY2(outcome.out.startsWith(on ? "pauzio: wrote " : "pauzio: removed "), qPrintable(outcome.out));
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) QCOMPARE(readAll(target), QByteArray("my notes\n"));
        QVERIFY(!QFileInfo(home.entry()).isSymLink());
        QCOMPARE(home.files(), on ? QStringList{"io.github.pauzio.Pauzio.desktop"} : QStringList{});
        if (on) {
            const QString problem = entryProblem(home.entry(), placed.program, home.dir.path());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }
};

QTEST_GUILESS_MAIN(AutostartTest)
#include "autostart_test.moc"
