// The shipped program's command line as a person meets it: what it prints
// and the exit code, all without a display; the autostart entry it writes;
// and a bad settings value, named while the program starts all the same.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "english_terminal.h"
#include "run_process.h"
#include "test_platform.h"

namespace {

using testing_support::Outcome;

// No display at all: none of these may need one. No session bus either:
// no copy of the program runs.
QProcessEnvironment noDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

QByteArray readOrNothing(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A home of the test's own for the program it runs, with no display: the
// settings folder the program reads and its history. Where the system
// names the settings folder itself (Windows), the settings file found
// there is put back as it was afterwards, and the autostart entry goes.
struct ProgramHome {
    QTemporaryDir dir;
    QProcessEnvironment env = noDisplay();
    QString settingsFolder = testing_platform::pointProgramAt(env, dir.path());
    QString settingsFile = testing_platform::settingsFileIn(settingsFolder);
    bool shared = !settingsFolder.startsWith(dir.path());
    bool hadSettings = QFile::exists(settingsFile);
    QByteArray settingsBefore = readOrNothing(settingsFile);

    ProgramHome() {
        if (shared) QFile::remove(settingsFile);
    }
    ~ProgramHome() {
        if (!shared) return;
        testing_platform::forgetAutostartEntry(settingsFolder);
        QFile::remove(settingsFile);
        if (!hadSettings) return;
        QFile file(settingsFile);
        if (file.open(QIODevice::WriteOnly)) file.write(settingsBefore);
    }
    QString history() const { return dir.path() + "/data/pauzio/history.csv"; }
};

Outcome run(const QStringList& args, const QProcessEnvironment& env) {
    return testing_support::runProcess(PAUZIO_PATH, args, env);
}

// QVERIFY returns from this helper only, so after a failed open the test is marked failed but its
// caller carries on. The file is closed, and its text flushed, on return, before the caller starts
// the program.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    void optionsThatEndAtOnce_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");  // a regular expression
        QTest::addColumn<QString>("err");  // the one line on standard error, a regular expression
        QTest::addRow("--version") << QStringList{"--version"} << 0 << "^pauzio " PAUZIO_VERSION "\\n$"
                                   << "";
        QTest::addRow("--help")
            << QStringList{"--help"} << 0
            << "^NAME\\n.*SYNOPSIS\\n.*OPTIONS\\n.*--settings\\n.*--autostart on\\|off.*FILES\\n.*pauzio.conf"
            << "";
        QTest::addRow("an unknown option") << QStringList{"--fast"} << 2 << "^$"
                                           << "^pauzio: unknown option 'fast'; see pauzio --help$";
        QTest::addRow("an interval out of range") << QStringList{"--interval", "0"} << 2 << "^$"
                                                  << "^pauzio: --interval takes a whole number .* not '0'";
        QTest::addRow("a break as long as the interval") << QStringList{"--interval", "5", "--break", "5"} << 2 << "^$"
                                                         << "^pauzio: the break must be shorter than the interval";
        QTest::addRow("--autostart maybe") << QStringList{"--autostart", "maybe"} << 2 << "^$"
                                           << "on or off";
        // The settings window needs one, and says so as the main window does.
        QTest::addRow("--settings with no display") << QStringList{"--settings"} << 255 << "^$"
                                                    << "^pauzio: error: cannot open the display";
        // With no session bus (or, on Windows, none on the session's pipe)
        // there is no running copy to steer.
        const QString none = "^pauzio: no running copy of Pauzio to take %1 \\(" +
                             testing_platform::noRunningCopyReason() + "\\); start it first$";
        QTest::addRow("--status, no copy") << QStringList{"--status"} << 1 << "^$" << none.arg("--status");
        QTest::addRow("--postpone, no copy") << QStringList{"--postpone"} << 1 << "^$" << none.arg("--postpone");
        QTest::addRow("--skip, no copy") << QStringList{"--skip"} << 1 << "^$" << none.arg("--skip");
        QTest::addRow("--break-now, no copy") << QStringList{"--break-now"} << 1 << "^$" << none.arg("--break-now");
        QTest::addRow("--pause 30, no copy") << QStringList{"--pause", "30"} << 1 << "^$" << none.arg("--pause 30");
        QTest::addRow("--pause 0") << QStringList{"--pause", "0"} << 2 << "^$"
                                   << "^pauzio: --pause takes a whole number of minutes from 1 to 1440, not '0'";
        // No history yet: the days with no break, and a line saying why.
        const QString zeros = "^(\\d{4}-\\d\\d-\\d\\d taken=0 ended_early=0 skipped=0 postponed=0 held=0 away=0\\n)";
        QTest::addRow("--history, no file") << QStringList{"--history"} << 0 << zeros + "{7}$"
                                            << "^pauzio: no history at .*history.csv yet; history=true records";
        QTest::addRow("--history=2") << QStringList{"--history=2"} << 0 << zeros + "{2}$"
                                     << "^pauzio: no history";
        QTest::addRow("--history 0") << QStringList{"--history", "0"} << 2 << "^$"
                                     << "^pauzio: --history takes a whole number of days from 1 to 366, not '0'";
        QTest::addRow("--history 3 4") << QStringList{"--history", "3", "4"} << 2 << "^$"
                                       << "^pauzio: unexpected argument '4'";
        QTest::addRow("--history --skip") << QStringList{"--history", "--skip"} << 2 << "^$"
                                          << "^pauzio: --history cannot be combined with --skip";
    }

    void optionsThatEndAtOnce() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // Qt's Windows platform that cannot start shows a message box of
        // its own first, which waits for a click.
        if (args.contains("--settings") && !testing_platform::displayCanBeMissing())
            QSKIP("Windows' desktop is always there");
        ProgramHome home;
        const Outcome outcome = run(args, home.env);
        QCOMPARE(outcome.code, code);
        const QRegularExpression::PatternOptions dotAll = QRegularExpression::DotMatchesEverythingOption;
        QVERIFY2(QRegularExpression(out, dotAll).match(outcome.out).hasMatch(), qPrintable(outcome.out));
        if (err.isEmpty()) {
            QCOMPARE(outcome.err, QString());
        } else {
            QVERIFY2(outcome.err.endsWith('\n') && outcome.err.count('\n') == 1, qPrintable(outcome.err));
            QVERIFY2(QRegularExpression(err).match(outcome.err.trimmed()).hasMatch(), qPrintable(outcome.err));
        }
    }

    // Today's and yesterday's rows, counted by the day they were due, the
    // oldest day first; no running copy and no display.
    void historySumsUpTheFile() {
        ProgramHome home;
        const QDate today = QDate::currentDate();
        auto row = [](QDate day, const char* rest) {
            return day.toString(Qt::ISODate).toUtf8() + "T09:00:00+00:00," + rest;
        };
        writeFile(home.history(),
                  "due,kind,outcome,seconds,postponed,held_minutes,held_by\n" +
                      row(today.addDays(-1), "long,taken,301,2,0,\n") + row(today, "long,skipped,0,0,4,fullscreen\n") +
                      row(today, "long,ended_early,20,0,0,\n") + row(today.addDays(-9), "long,taken,301,0,0,\n"));
        const Outcome outcome = run({"--history", "2"}, home.env);
        QCOMPARE(outcome.code, 0);
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.out, today.addDays(-1).toString(Qt::ISODate) +
                                  " taken=1 ended_early=0 skipped=0 postponed=1 held=0 away=0\n" +
                                  today.toString(Qt::ISODate) +
                                  " taken=0 ended_early=1 skipped=1 postponed=0 held=1 away=0\n");
    }

    // The command line in the desktop's language: --help, a usage error, a
    // settings warning and the default --history line are Chinese under a
    // Chinese locale and English under any other or none, with the same exit
    // code in each; what a script reads (--history --script) is the same in
    // every language.
    void inTheLanguageOfTheDesktop_data() {
        QTest::addColumn<QStringList>("locale");  // VARIABLE=VALUE, or VARIABLE alone to unset it
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("settings");  // the person's settings file, if any
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");  // the start of standard output
        QTest::addColumn<QString>("err");  // the start of standard error
        struct Language {
            const char* name;
            QStringList locale;
            bool chinese;
        };
        const Language languages[] = {
            {"LC_MESSAGES=zh_CN", {"LC_ALL", "LANGUAGE", "LANG=C.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"}, true},
            {"LANG=zh_CN", {"LC_ALL", "LANGUAGE", "LC_MESSAGES", "LANG=zh_CN.UTF-8"}, true},
            {"LANGUAGE=zh_TW:en over LANG=en_US",
             {"LC_ALL", "LC_MESSAGES", "LANGUAGE=zh_TW:en", "LANG=en_US.UTF-8"},
             true},
            {"LC_MESSAGES=en_US", {"LC_ALL", "LANGUAGE", "LANG=C.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, false},
            {"LANGUAGE=zh_CN under the C locale", {"LC_ALL=C", "LANGUAGE=zh_CN", "LC_MESSAGES", "LANG"}, false},
            {"no locale", {"LC_ALL", "LANGUAGE", "LC_MESSAGES", "LANG"}, false},
        };
        const QByteArray badValue = "[reminder]\nbreak_minutes=lots\n";
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        for (const Language& language : languages) {
            const bool zh = language.chinese;
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s, %s", language.name, what);
            };
            row("--help") << language.locale << QStringList{"--help"} << QByteArray() << 0
                          << QString(zh ? "名称\n    pauzio - 休息提醒" : "NAME\n    pauzio - a break reminder")
                          << QString();
            row("an unknown option") << language.locale << QStringList{"--fast"} << QByteArray() << 2 << QString()
                                     << QString(zh ? "pauzio: 未知选项“fast”；请看 pauzio --help\n"
                                                   : "pauzio: unknown option 'fast'; see pauzio --help\n");
            row("--script alone") << language.locale << QStringList{"--script"} << QByteArray() << 2 << QString()
                                  << QString(zh ? "pauzio: --script 只能与 --status 或 --history 一起使用；"
                                                : "pauzio: --script goes with --status or --history; ");
            // Named before the program looks for a display, which it does
            // not find here.
            row("a bad settings value") << language.locale << QStringList{} << badValue << 255 << QString()
                                        << QString(
                                               zh ? "pauzio: CONF: [reminder] break_minutes=lots 不允许（1 到 60 "
                                                    "的整数，且短于 interval_minutes）；已忽略，改用 5\npauzio: 错误: "
                                                  : "pauzio: CONF: [reminder] break_minutes=lots is not allowed (a "
                                                    "whole number from 1 to 60, shorter than interval_minutes); "
                                                    "ignored, using 5\npauzio: error: ");
            row("--status with no copy") << language.locale << QStringList{"--status", "--script"} << QByteArray() << 1
                                         << QString()
                                         << QString(zh ? "pauzio: 没有正在运行的 Pauzio 可以接受 --status"
                                                       : "pauzio: no running copy of Pauzio to take --status");
            row("--history") << language.locale << QStringList{"--history", "1"} << QByteArray() << 0
                             << day + (zh ? " 完成 0，提前结束 0，跳过 0，推迟 0，等待 0，离开 0\n"
                                          : " taken=0 ended_early=0 skipped=0 postponed=0 held=0 away=0\n")
                             << QString(zh ? "pauzio: " : "pauzio: no history at ");
            row("--history --script") << language.locale << QStringList{"--history", "1", "--script"} << QByteArray()
                                      << 0 << day + " taken=0 ended_early=0 skipped=0 postponed=0 held=0 away=0\n"
                                      << QString("pauzio: ");
        }
    }

    void inTheLanguageOfTheDesktop() {
        QFETCH(QStringList, locale);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, settings);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The warning is said as the program gives up for want of a display.
        if (args.isEmpty() && !testing_platform::displayCanBeMissing())
            QSKIP("Windows' desktop is always there: the program would start");
        const bool localeSet = std::any_of(locale.begin(), locale.end(), [](const QString& variable) {
            return QRegularExpression("^(LC_ALL|LC_MESSAGES|LANG)=.").match(variable).hasMatch();
        });
        if (!localeSet && !testing_platform::languageOnlyFromVariables())
            QSKIP("with no locale variable set, Windows' display language decides");
        ProgramHome home;
        QProcessEnvironment env = home.env;
        for (const QString& variable : locale) {
            if (variable.contains('='))
                env.insert(variable.section('=', 0, 0), variable.section('=', 1));
            else
                env.remove(variable);
        }
        const QString conf = home.settingsFile;
        if (!settings.isEmpty()) writeFile(conf, settings);
        const Outcome outcome = run(args, env);
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.out.startsWith(out), qPrintable(outcome.out));
        if (err.isEmpty())
            QCOMPARE(outcome.err, QString());
        else
            QVERIFY2(outcome.err.startsWith(QString(err).replace("CONF", conf)), qPrintable(outcome.err));
    }

    void autostartWritesAValidEntryAndRemovesIt() {
        ProgramHome home;
        const QString entry = testing_platform::autostartFile(home.settingsFolder);
        const Outcome on = run({"--autostart", "on"}, home.env);
        QCOMPARE(on.code, 0);
        QVERIFY(testing_platform::autostartEntryThere(home.settingsFolder));
        // It runs pauzio --start --hidden: by name when PATH finds this
        // program, else by its own path, and the line says where it is.
        const QString command = testing_platform::autostartCommand(home.settingsFolder);
        const QString self = '"' + QDir::toNativeSeparators(QFileInfo(PAUZIO_PATH).canonicalFilePath()) + '"';
        QVERIFY2(command == "pauzio --start --hidden" ||
                     command.compare(self + " --start --hidden", Qt::CaseInsensitive) == 0,
                 qPrintable(command));
        QVERIFY2(on.out.contains(entry.isEmpty() ? command : entry), qPrintable(on.out));

        // An entry file (not the Run key's value) is a valid desktop entry.
        if (!entry.isEmpty()) {
            QFile file(entry);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(file.readAll()).contains("\nType=Application\n"));
            const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
            if (validator.isEmpty())
                QWARN(
                    "desktop-file-validate not found (Debian package desktop-file-utils); the entry is not validated");
            else {
                QProcess validate;
                validate.start(validator, {entry});
                QVERIFY(validate.waitForFinished(20'000));
                const QString report =
                    QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
                QCOMPARE(validate.exitCode(), 0);
                QVERIFY2(!report.contains("error:") && !report.contains("warning:"), qPrintable(report));
            }
        }

        // Written again, it stays one entry; off removes it, and off again
        // has nothing to do.
        QCOMPARE(run({"--autostart", "on"}, home.env).code, 0);
        if (!entry.isEmpty()) QCOMPARE(QFileInfo(entry).dir().entryList(QDir::Files).size(), 1);
        QCOMPARE(testing_platform::autostartCommand(home.settingsFolder), command);
        QCOMPARE(run({"--autostart", "off"}, home.env).code, 0);
        QVERIFY(!testing_platform::autostartEntryThere(home.settingsFolder));
        const Outcome again = run({"--autostart", "off"}, home.env);
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.contains("nothing to remove"), qPrintable(again.out));
    }

    void autostartThatCannotBeWrittenSaysWhy() {
        ProgramHome home;
        const QString entry = testing_platform::autostartFile(home.settingsFolder);
        if (entry.isEmpty()) QSKIP("the Run key has no folder that a file could stand in for");
        const QString folder = QFileInfo(entry).path();
        writeFile(folder, "a file where the folder should be");
        const Outcome outcome = run({"--autostart", "on"}, home.env);
        QCOMPARE(outcome.code, 1);
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY2(outcome.err.startsWith("pauzio: cannot ") && outcome.err.contains(folder), qPrintable(outcome.err));
    }

    // A steering option acts with the running copy's settings: this
    // launch's files are not read, and a bad value in them is not named.
    void aSteeringOptionReadsNoSettingsFile() {
        ProgramHome home;
        writeFile(home.settingsFile, "[reminder]\nbreak_minutes=lots\n");
        const Outcome outcome = run({"--skip"}, home.env);
        QCOMPARE(outcome.code, 1);
        QVERIFY2(outcome.err.count('\n') == 1 && outcome.err.startsWith("pauzio: no running copy"),
                 qPrintable(outcome.err));
    }

    void aBadSettingIsNamedAndTheProgramStarts() {
        ProgramHome home;
        const QString conf = home.settingsFile;
        const QByteArray text = "[reminder]\ninterval_minutes=50\nbreak_minutes=lots\n";
        writeFile(conf, text);
        QProcessEnvironment env = home.env;
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(PAUZIO_PATH, {});
        QVERIFY(process.waitForStarted());
        QString err;
        for (int i = 0; i < 100 && !err.contains('\n'); ++i) {
            process.waitForReadyRead(100);
            // Windows' text streams end a line with a carriage return first.
            err += QString::fromUtf8(process.readAllStandardError()).remove('\r');
        }
        QTest::qWait(500);
        const bool running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
        QVERIFY2(running, "the program ended after a bad setting");
        const QString line = err.split('\n').first();
        QCOMPARE(line, "pauzio: " + conf +
                           ": [reminder] break_minutes=lots is not allowed (a whole number from 1 to 60, shorter than "
                           "interval_minutes); ignored, using 5");
        // Read, never written.
        QFile file(conf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }
};

// The test itself needs no display either: a core application is enough for processes and timed
// waits.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
