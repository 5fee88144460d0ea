// The command line and the settings files, as read before the program
// starts: what each option and each value gives, and what is refused.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "command_line.h"
#include "english_terminal.h"
#include "instance_words.h"
#include "platform/paths.h"
#include "settings.h"
#include "settings_table.h"
#include "test_platform.h"

using reminder::detail::CommandLine;
using Action = CommandLine::Action;
Q_DECLARE_METATYPE(Action)
using reminder::Steering;
Q_DECLARE_METATYPE(Steering)

namespace {

std::vector<std::string> split(const QString& args) {
    std::vector<std::string> list;
    for (const QString& arg : args.split(QLatin1Char(' '), Qt::SkipEmptyParts)) list.push_back(arg.toStdString());
    return list;
}

// A settings file with these lines (none: no file at all).
QString writeConf(const QTemporaryDir& dir, const QString& name, const QString& lines) {
    const QString path = dir.filePath(name);
    if (lines == QLatin1String("none")) return path;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines.toUtf8());
    return path;
}

// The schedule from a person's file and a system-wide one, as the program
// reads them at start.
reminder::detail::Resolved resolvedFrom(const QTemporaryDir& dir, const QString& user, const QString& system) {
    const std::vector<std::string> files{writeConf(dir, "user.conf", user).toStdString(),
                                         writeConf(dir, "system.conf", system).toStdString()};
    return reminder::detail::resolveSchedule(reminder::detail::readSettings(files), {});
}

QString joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const auto& line : lines) list << QString::fromStdString(line);
    return list.join(QLatin1Char('\n'));
}

}  // namespace

class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    // The messages as written, in English.
    void initTestCase() { readTheTerminalInEnglish(); }

    void theCommandLine_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("interval");  // 0: not given
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("error");
        QTest::addRow("nothing") << "" << Action::run << false << false << 0 << 0 << "";
        QTest::addRow("--start --hidden") << "--start --hidden" << Action::run << true << true << 0 << 0 << "";
        QTest::addRow("one dash works too") << "-start -hidden" << Action::run << true << true << 0 << 0 << "";
        QTest::addRow("--interval 50 --break 3")
            << "--interval 50 --break 3" << Action::run << false << false << 50 << 3 << "";
        QTest::addRow("--interval=90") << "--interval=90" << Action::run << false << false << 90 << 0 << "";
        QTest::addRow("the ends of the ranges")
            << "--interval 1440 --break 60" << Action::run << false << false << 1440 << 60 << "";
        QTest::addRow("--interval 1") << "--interval 1 --break 1" << Action::run << false << false << 1 << 1 << "";
        QTest::addRow("--help") << "--help" << Action::help << false << false << 0 << 0 << "";
        QTest::addRow("-h") << "-h" << Action::help << false << false << 0 << 0 << "";
        QTest::addRow("--help wins over the rest")
            << "--start --help --version" << Action::help << false << false << 0 << 0 << "";
        QTest::addRow("--version") << "--version" << Action::version << false << false << 0 << 0 << "";
        QTest::addRow("-v") << "-v" << Action::version << false << false << 0 << 0 << "";
        QTest::addRow("--autostart on") << "--autostart on" << Action::autostartOn << false << false << 0 << 0 << "";
        QTest::addRow("--autostart off") << "--autostart off" << Action::autostartOff << false << false << 0 << 0 << "";
        QTest::addRow("--settings") << "--settings" << Action::run << false << false << 0 << 0 << "";
        QTest::addRow("--settings: the window alone, a run's options unused")
            << "--settings --start --interval 30" << Action::run << true << false << 30 << 0 << "";
        QTest::addRow("Qt's own options pass")
            << "-platform offscreen -session 1a2b -style=fusion -reverse -testability --start" << Action::run << true
            << false << 0 << 0 << "";
        QTest::addRow("Qt's X11 options pass")
            << "-nograb -dograb -sync -cmap -name pz -title t -icon i -visual 32 --start" << Action::run << true
            << false << 0 << 0 << "";
        QTest::addRow("a very long option is echoed cut")
            << "--" + QString(100'000, QLatin1Char('x')) << Action::usageError << false << false << 0 << 0
            << "'" + QString(60, QLatin1Char('x')) + "…'";
        QTest::addRow("unknown option") << "--fast" << Action::usageError << false << false << 0 << 0
                                        << "unknown option 'fast'";
        QTest::addRow("a word") << "start" << Action::usageError << false << false << 0 << 0
                                << "unexpected argument 'start'";
        QTest::addRow("--interval without a value")
            << "--interval" << Action::usageError << false << false << 0 << 0 << "missing value";
        QTest::addRow("--interval 0") << "--interval 0" << Action::usageError << false << false << 0 << 0
                                      << "--interval takes a whole number of minutes from 1 to 1440, not '0'";
        QTest::addRow("--interval 1441") << "--interval 1441" << Action::usageError << false << false << 0 << 0
                                         << "not '1441'";
        QTest::addRow("--interval 2.5") << "--interval 2.5" << Action::usageError << false << false << 0 << 0
                                        << "not '2.5'";
        QTest::addRow("--interval huge") << "--interval 99999999999999999999" << Action::usageError << false << false
                                         << 0 << 0 << "from 1 to 1440";
        QTest::addRow("--break -5") << "--break -5" << Action::usageError << false << false << 0 << 0
                                    << "--break takes a whole number of minutes from 1 to 60, not '-5'";
        QTest::addRow("--break 61") << "--break 61" << Action::usageError << false << false << 0 << 0 << "not '61'";
        QTest::addRow("--break five") << "--break five" << Action::usageError << false << false << 0 << 0
                                      << "not 'five'";
        QTest::addRow("--autostart yes") << "--autostart yes" << Action::usageError << false << false << 0 << 0
                                         << "--autostart takes on or off, not 'yes'";
    }

    void theCommandLine() {
        QFETCH(QString, args);
        QFETCH(Action, action);
        QFETCH(bool, start);
        QFETCH(bool, hidden);
        QFETCH(int, interval);
        QFETCH(int, length);
        QFETCH(QString, error);
        const CommandLine line = reminder::detail::parseCommandLine(split(args));
        QCOMPARE(line.action, action);
        if (action == Action::usageError) {
            const QString message = QString::fromStdString(line.error);
            QVERIFY2(message.contains(error), qPrintable(message));
            QVERIFY(!message.contains(QLatin1Char('\n')));
            return;
        }
        QVERIFY(line.error.empty());
        QCOMPARE(line.start, start);
        QCOMPARE(line.hidden, hidden);
        QCOMPARE(line.schedule.count("interval_minutes") ? line.schedule.at("interval_minutes") : 0, interval);
        QCOMPARE(line.schedule.count("break_minutes") ? line.schedule.at("break_minutes") : 0, length);
    }

    // The options a run hands to the copy that runs already: one at a
    // time and alone, and --settings beside the launch's own options.
    void optionsForTheRunningCopy_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<Steering>("steering");
        QTest::addColumn<int>("pauseMinutes");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("error");  // part of the usage error; empty for none
        QTest::addRow("--postpone") << "--postpone" << Steering::postpone << 0 << false << "";
        QTest::addRow("--skip") << "--skip" << Steering::skip << 0 << false << "";
        QTest::addRow("--break-now") << "--break-now" << Steering::breakNow << 0 << false << "";
        QTest::addRow("-break-now, one dash") << "-break-now" << Steering::breakNow << 0 << false << "";
        QTest::addRow("--status") << "--status" << Steering::status << 0 << false << "";
        QTest::addRow("--pause 30") << "--pause 30" << Steering::pause << 30 << false << "";
        QTest::addRow("--pause=1, the shortest") << "--pause=1" << Steering::pause << 1 << false << "";
        QTest::addRow("--pause 1440, a day") << "--pause 1440" << Steering::pause << 1440 << false << "";
        QTest::addRow("--settings") << "--settings" << Steering::none << 0 << true << "";
        QTest::addRow("--settings --start --hidden")
            << "--settings --start --hidden" << Steering::none << 0 << true << "";
        QTest::addRow("--help wins over a steering option") << "--status --help" << Steering::none << 0 << false << "";
        QTest::addRow("--pause without minutes") << "--pause" << Steering::none << 0 << false << "missing value";
        QTest::addRow("--pause 0") << "--pause 0" << Steering::none << 0 << false
                                   << "--pause takes a whole number of minutes from 1 to 1440, not '0'";
        QTest::addRow("--pause 1441") << "--pause 1441" << Steering::none << 0 << false << "not '1441'";
        QTest::addRow("--pause 2.5") << "--pause 2.5" << Steering::none << 0 << false << "not '2.5'";
        QTest::addRow("--pause soon") << "--pause soon" << Steering::none << 0 << false << "not 'soon'";
        QTest::addRow("--pause -5") << "--pause -5" << Steering::none << 0 << false << "not '-5'";
        QTest::addRow("two of them") << "--skip --postpone" << Steering::none << 0 << false
                                     << "--postpone cannot be combined with --skip";
        QTest::addRow("with --start") << "--status --start" << Steering::none << 0 << false
                                      << "--status cannot be combined with --start";
        QTest::addRow("with --hidden") << "--break-now --hidden" << Steering::none << 0 << false
                                       << "--break-now cannot be combined with --hidden";
        QTest::addRow("with --settings") << "--settings --skip" << Steering::none << 0 << false
                                         << "--skip cannot be combined with --settings";
        QTest::addRow("with --interval") << "--pause 10 --interval 30" << Steering::none << 0 << false
                                         << "--pause cannot be combined with --interval";
        QTest::addRow("with --break") << "--postpone --break 3" << Steering::none << 0 << false
                                      << "--postpone cannot be combined with --break";
        QTest::addRow("a word after it") << "--skip now" << Steering::none << 0 << false << "unexpected argument 'now'";
    }

    void optionsForTheRunningCopy() {
        QFETCH(QString, args);
        QFETCH(Steering, steering);
        QFETCH(int, pauseMinutes);
        QFETCH(bool, settings);
        QFETCH(QString, error);
        const CommandLine line = reminder::detail::parseCommandLine(split(args));
        if (!error.isEmpty()) {
            QCOMPARE(line.action, Action::usageError);
            const QString message = QString::fromStdString(line.error);
            QVERIFY2(message.contains(error) && message.endsWith("; see pauzio --help"), qPrintable(message));
            return;
        }
        QVERIFY2(line.error.empty(), line.error.c_str());
        QCOMPARE(line.steering, steering);
        QCOMPARE(line.pauseMinutes, pauseMinutes);
        QCOMPARE(line.settings, settings);
    }

    // What a later launch asks of the running copy, call by call: the
    // window forward (Activate), an action, the status, a steering verb.
    void theCallsToTheRunningCopy_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("plain") << "" << QStringList{"activate"};
        QTest::addRow("--start") << "--start" << QStringList{"action start", "activate"};
        QTest::addRow("--start --hidden: the window stays where it is")
            << "--start --hidden" << QStringList{"action start"};
        QTest::addRow("--hidden alone") << "--hidden" << QStringList{};
        QTest::addRow("--settings: that window, not the main one") << "--settings" << QStringList{"action settings"};
        QTest::addRow("--settings --start --hidden")
            << "--settings --start --hidden" << QStringList{"action start", "action settings"};
        QTest::addRow("--interval 30: the copy keeps its own") << "--interval 30" << QStringList{"activate"};
        QTest::addRow("--status") << "--status" << QStringList{"status"};
        QTest::addRow("--postpone") << "--postpone" << QStringList{"steer postpone 0"};
        QTest::addRow("--skip") << "--skip" << QStringList{"steer skip 0"};
        QTest::addRow("--break-now") << "--break-now" << QStringList{"steer break-now 0"};
        QTest::addRow("--pause 30") << "--pause 30" << QStringList{"steer pause 30"};
    }

    void theCallsToTheRunningCopy() {
        QFETCH(QString, args);
        QFETCH(QStringList, calls);
        const CommandLine line = reminder::detail::parseCommandLine(split(args));
        QVERIFY2(line.error.empty(), line.error.c_str());
        reminder::Launch launch;
        launch.start = line.start;
        launch.hidden = line.hidden;
        launch.settings = line.settings;
        launch.steering = line.steering;
        launch.pauseMinutes = line.pauseMinutes;
        QStringList made;
        using Kind = reminder::detail::CopyCall::Kind;
        for (const auto& call : reminder::detail::callsFor(launch)) {
            const QString action = QString::fromUtf8(call.action.data(), qsizetype(call.action.size()));
            if (call.kind == Kind::activate) made << "activate";
            if (call.kind == Kind::action) made << "action " + action;
            if (call.kind == Kind::status) made << "status";
            if (call.kind == Kind::steer) made << QString("steer %1 %2").arg(action).arg(call.minutes);
        }
        QCOMPARE(made, calls);
    }

    void theSettingsFiles_data() {
        QTest::addColumn<QString>("user");    // the person's file, "none" for no file
        QTest::addColumn<QString>("system");  // the system-wide defaults
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("problems");  // what each line says, in order
        const QString none = "none";
        QTest::addRow("no files") << none << none << 60 << 5 << QStringList{};
        QTest::addRow("an empty file") << "" << none << 60 << 5 << QStringList{};
        QTest::addRow("50 and 3") << "[reminder]\ninterval_minutes=50\nbreak_minutes=3\n"
                                  << none << 50 << 3 << QStringList{};
        QTest::addRow("spaces and a quoted value") << "[reminder]\ninterval_minutes = 45 \nbreak_minutes=\"10\"\n"
                                                   << none << 45 << 10 << QStringList{};
        QTest::addRow("the ends of the ranges") << "[reminder]\ninterval_minutes=1440\nbreak_minutes=60\n"
                                                << none << 1440 << 60 << QStringList{};
        QTest::addRow("the system's values") << none << "[reminder]\ninterval_minutes=30\nbreak_minutes=2\n"
                                             << 30 << 2 << QStringList{};
        QTest::addRow("the person's values over the system's") << "[reminder]\ninterval_minutes=50\n"
                                                               << "[reminder]\ninterval_minutes=30\nbreak_minutes=2\n"
                                                               << 50 << 2 << QStringList{};
        // Not read, and said: a key outside [reminder] is a key that does nothing.
        QTest::addRow("other groups are not read")
            << "[General]\ninterval_minutes=5\n[window]\nbreak_minutes=1\n"
            << none << 60 << 5
            << QStringList{"interval_minutes (with no group, or in [General]) is outside [reminder]; ignored",
                           "break_minutes in [window] is outside [reminder]; ignored"};
        QTest::addRow("not a number") << "[reminder]\ninterval_minutes=abc\n"
                                      << none << 60 << 5
                                      << QStringList{
                                             "user.conf: [reminder] interval_minutes=abc is not allowed (a whole "
                                             "number from 1 to 1440); ignored, using 60"};
        QTest::addRow("zero") << "[reminder]\ninterval_minutes=0\n"
                              << none << 60 << 5
                              << QStringList{"interval_minutes=0 is not allowed (a whole number from 1 to 1440)"};
        QTest::addRow("too long") << "[reminder]\ninterval_minutes=1441\n"
                                  << none << 60 << 5 << QStringList{"interval_minutes=1441 is not allowed"};
        QTest::addRow("a fraction") << "[reminder]\nbreak_minutes=2.5\n"
                                    << none << 60 << 5
                                    << QStringList{
                                           "break_minutes=2.5 is not allowed (a whole number from 1 to 60, shorter "
                                           "than interval_minutes); ignored, using 5"};
        QTest::addRow("negative") << "[reminder]\nbreak_minutes=-3\n"
                                  << none << 60 << 5 << QStringList{"break_minutes=-3 is not allowed"};
        QTest::addRow("empty") << "[reminder]\nbreak_minutes=\n"
                               << none << 60 << 5 << QStringList{"break_minutes= is not allowed"};
        QTest::addRow("a list") << "[reminder]\nbreak_minutes=3,4\n"
                                << none << 60 << 5 << QStringList{"break_minutes=3,4 is not allowed"};
        QTest::addRow("a bad value leaves the system's in force")
            << "[reminder]\ninterval_minutes=sixty\n"
            << "[reminder]\ninterval_minutes=40\n"
            << 40 << 5
            << QStringList{
                   "user.conf: [reminder] interval_minutes=sixty is not allowed (a whole number from 1 to 1440); "
                   "ignored, using 40"};
        QTest::addRow("one bad key leaves the other")
            << "[reminder]\ninterval_minutes=50\nbreak_minutes=99\n"
            << none << 50 << 5 << QStringList{"break_minutes=99 is not allowed"};
        QTest::addRow("an unknown key")
            << "[reminder]\ninterval=50\n"
            << none << 60 << 5
            << QStringList{
                   "user.conf: [reminder] interval is not a known key (interval_minutes, "
                   "break_minutes, notice_seconds, away_minutes, postpone_minutes, tray_menu, "
                   "hold_while_fullscreen, hold_while_in_call, hold_limit_minute"
                   "s, history, short_interval_minutes, short_seconds, all_screens, pause_media, strict, "
                   "strict_postpones, language); ignored"};
        QTest::addRow("a key with no group")
            << "interval_minutes=50\n"
            << none << 60 << 5
            << QStringList{
                   "user.conf: interval_minutes (with no group, or in [General]) is outside [reminder]; "
                   "ignored"};
        QTest::addRow("a group named [Reminder]")
            << "[Reminder]\ninterval_minutes=50\n"
            << none << 60 << 5 << QStringList{"interval_minutes in [Reminder] is outside [reminder]; ignored"};
        QTest::addRow("a break as long as the interval")
            << "[reminder]\ninterval_minutes=5\n"
            << none << 60 << 5
            << QStringList{
                   "user.conf: [reminder] break_minutes=5 is not shorter than interval_minutes=5; using the defaults, "
                   "60 and 5"};
        QTest::addRow("a break longer than the system's interval")
            << "[reminder]\nbreak_minutes=30\n"
            << "[reminder]\ninterval_minutes=20\n"
            << 60 << 5
            << QStringList{"system.conf: [reminder] break_minutes=30 is not shorter than interval_minutes=20"};
    }

    void theSettingsFiles() {
        QFETCH(QString, user);
        QFETCH(QString, system);
        QFETCH(int, interval);
        QFETCH(int, length);
        QFETCH(QStringList, problems);
        QTemporaryDir dir;
        const auto resolved = resolvedFrom(dir, user, system);
        QCOMPARE(resolved.schedule.intervalMinutes, interval);
        QCOMPARE(resolved.schedule.breakMinutes, length);
        QVERIFY(resolved.usageError.empty());
        QCOMPARE(int(resolved.problems.size()), int(problems.size()));
        for (int i = 0; i < problems.size(); ++i) {
            const QString line = QString::fromStdString(resolved.problems[std::size_t(i)]);
            QVERIFY2(line.startsWith("pauzio: " + dir.path() + "/"), qPrintable(line));
            QVERIFY2(line.contains(problems[i]), qPrintable(line));
        }
    }

    // The language key takes "system" and the languages with a catalogue,
    // as written; anything else is said and ignored, and an empty value is
    // the key unset, over the system's.
    void theLanguageKey_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("problem");  // "" for none
        const QString none = "none";
        QTest::addRow("unset") << none << none << ""
                               << "";
        QTest::addRow("English") << "[reminder]\nlanguage=en\n"
                                 << none << "en"
                                 << "";
        QTest::addRow("Chinese, with spaces") << "[reminder]\nlanguage = zh_CN \n"
                                              << none << "zh_CN"
                                              << "";
        QTest::addRow("the system's language") << "[reminder]\nlanguage=system\n"
                                               << none << "system"
                                               << "";
        QTest::addRow("no catalogue")
            << "[reminder]\nlanguage=fr\n"
            << none << ""
            << "user.conf: [reminder] language=fr is not allowed (system, en or zh_CN); ignored, left unset";
        QTest::addRow("a locale's form") << "[reminder]\nlanguage=zh_CN.UTF-8\n"
                                         << none << ""
                                         << "language=zh_CN.UTF-8 is not allowed";
        QTest::addRow("a bad value leaves the system's") << "[reminder]\nlanguage=English\n"
                                                         << "[reminder]\nlanguage=en\n"
                                                         << "en"
                                                         << "ignored, using en";
        QTest::addRow("empty: unset over the system's") << "[reminder]\nlanguage=\n"
                                                        << "[reminder]\nlanguage=en\n"
                                                        << ""
                                                        << "";
    }
    void theLanguageKey() {
        QFETCH(QString, user);
        QFETCH(QString, system);
        QFETCH(QString, language);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const auto resolved = resolvedFrom(dir, user, system);
        QCOMPARE(QString::fromStdString(resolved.schedule.language), language);
        QCOMPARE(int(resolved.problems.size()), problem.isEmpty() ? 0 : 1);
        if (!problem.isEmpty())
            QVERIFY2(QString::fromStdString(resolved.problems.front()).contains(problem),
                     resolved.problems.front().c_str());
    }

    // A file that is there but cannot be used is named, never passed over.
    void aFileThatCannotBeUsedIsNamed_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::addRow("a folder") << "folder"
                                  << "not a file";
        QTest::addRow("UTF-16") << "utf16"
                                << "not UTF-8 text (UTF-16?)";
        QTest::addRow("a link to nothing") << "dangling"
                                           << "a link to nothing";
        QTest::addRow("links in a loop") << "loop"
                                         << "cannot be read (Too many levels of symbolic links)";
        QTest::addRow("a folder that cannot be entered") << "locked"
                                                         << "cannot be read (Permission denied)";
    }

    void aFileThatCannotBeUsedIsNamed() {
        QFETCH(QString, how);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QString path = dir.filePath("pauzio.conf");
        if (how == "folder") QDir().mkpath(path);
        if (how == "utf16") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QString text = QStringLiteral("[reminder]\ninterval_minutes=50\n");
            file.write("\xFF\xFE");
            file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        }
        if (how == "dangling" || how == "loop") {
            // Windows gives symbolic links only to administrators and in
            // developer mode (QFile::link makes a shortcut file there).
            std::error_code error;
            std::filesystem::create_symlink(dir.filePath(how == "loop" ? "other.conf" : "gone").toStdString(),
                                            path.toStdString(), error);
            if (error) QSKIP("this user may make no symbolic links");
            if (how == "loop") {
                std::filesystem::create_symlink(path.toStdString(), dir.filePath("other.conf").toStdString(), error);
                QVERIFY2(!error, error.message().c_str());
            }
        }
        if (how == "locked") {
            if (!testing_platform::permissionsKeepUsOut()) QSKIP("a locked folder does not keep this process out");
            QDir().mkpath(dir.filePath("locked"));
            path = dir.filePath("locked/pauzio.conf");
            QFile(path).open(QIODevice::WriteOnly);
            QFile::setPermissions(dir.filePath("locked"), QFile::WriteOwner);
        }
        const auto read = reminder::detail::readSettings({path.toStdString()});
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(read.schedule, reminder::Schedule{});
        QCOMPARE(joined(read.problems), "pauzio: " + path + ": " + why + "; ignored");
    }

    void theCommandLineOverTheFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("usageError");
        QTest::addRow("over the file") << "[reminder]\ninterval_minutes=50\nbreak_minutes=3\n"
                                       << "--interval 30" << 30 << 3 << "";
        QTest::addRow("together they fit") << "[reminder]\ninterval_minutes=3\n"
                                           << "--break 2" << 3 << 2 << "";
        QTest::addRow("a break too long for the file's interval")
            << "[reminder]\ninterval_minutes=10\n"
            << "--break 10" << 0 << 0
            << "the break must be shorter than the interval, not --break 10 with an interval of 10 minutes";
        QTest::addRow("an interval too short for the default break")
            << ""
            << "--interval 4" << 0 << 0
            << "the break must be shorter than the interval, not a break of 5 minutes with --interval 4";
    }

    void theCommandLineOverTheFiles() {
        QFETCH(QString, file);
        QFETCH(QString, args);
        QFETCH(int, interval);
        QFETCH(int, length);
        QFETCH(QString, usageError);
        QTemporaryDir dir;
        const auto read = reminder::detail::readSettings({writeConf(dir, "user.conf", file).toStdString()});
        const auto line = reminder::detail::parseCommandLine(split(args));
        const auto resolved = reminder::detail::resolveSchedule(read, line.schedule);
        QCOMPARE(QString::fromStdString(resolved.usageError), usageError);
        if (usageError.isEmpty()) {
            QCOMPARE(resolved.schedule.intervalMinutes, interval);
            QCOMPARE(resolved.schedule.breakMinutes, length);
            QVERIFY(resolved.problems.empty());
        }
    }

    void whereTheFilesAre_data() {
        QTest::addColumn<QString>("configHome");  // "-": not set
        QTest::addColumn<QString>("configDirs");
        QTest::addColumn<QStringList>("files");
        if (!testing_platform::settingsFollowXdg()) {
            // Windows' own folders for the person and the machine, whatever
            // the XDG variables say.
            QTest::addRow("the system's folders") << "/cfg"
                                                  << "/site" << testing_platform::systemSettingsFiles();
            return;
        }
        const QString home = QDir::homePath();
        QTest::addRow("defaults") << "-"
                                  << "-"
                                  << QStringList{home + "/.config/pauzio/pauzio.conf", "/etc/xdg/pauzio/pauzio.conf"};
        QTest::addRow("XDG_CONFIG_HOME") << "/cfg"
                                         << "-"
                                         << QStringList{"/cfg/pauzio/pauzio.conf", "/etc/xdg/pauzio/pauzio.conf"};
        QTest::addRow("a relative XDG_CONFIG_HOME is ignored")
            << "cfg"
            << "-" << QStringList{home + "/.config/pauzio/pauzio.conf", "/etc/xdg/pauzio/pauzio.conf"};
        QTest::addRow("XDG_CONFIG_DIRS, first most important")
            << "/cfg"
            << "/site:relative::/vendor"
            << QStringList{"/cfg/pauzio/pauzio.conf", "/site/pauzio/pauzio.conf", "/vendor/pauzio/pauzio.conf"};
    }

    void whereTheFilesAre() {
        QFETCH(QString, configHome);
        QFETCH(QString, configDirs);
        QFETCH(QStringList, files);
        const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME"), savedDirs = qgetenv("XDG_CONFIG_DIRS");
        auto set = [](const char* name, const QString& value) {
            if (value == QLatin1String("-"))
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        };
        set("XDG_CONFIG_HOME", configHome);
        set("XDG_CONFIG_DIRS", configDirs);
        QStringList found;
        for (const auto& file : reminder::platform::settingsFiles()) found << QString::fromStdString(file);
        set("XDG_CONFIG_HOME", savedHome.isNull() ? "-" : QString::fromUtf8(savedHome));
        set("XDG_CONFIG_DIRS", savedDirs.isNull() ? "-" : QString::fromUtf8(savedDirs));
        QCOMPARE(found, files);
    }
};

QTEST_GUILESS_MAIN(LaunchTest)
#include "launch_test.moc"
