// Parsing the command line with QCommandLineParser, before the application
// object exists: nothing here may open a display.
#include "command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "settings.h"
#include "version.h"

namespace rt::detail {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The application object reads these itself; they stay out of --help.
const char* const kQtValueOptions[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                       "display",         "geometry",           "style",         "stylesheet",
                                       "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "widgetcount"};

CommandLine usageError(const QString& message) {
    CommandLine line;
    line.action = CommandLine::Action::usageError;
    QString text = message.trimmed();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // Qt's own messages start with a capital; ours read on after "pauzio: ".
    if (!text.isEmpty()) text[0] = text[0].toLower();
    line.error = text.toStdString() + "; see pauzio --help";
    return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    QCommandLineParser parser;
    // Qt's options come with one dash (-platform xcb); ours work with one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    const QCommandLineOption start("start", {});
    const QCommandLineOption hidden("hidden", {});
    const QCommandLineOption autostart("autostart", {}, "on|off");
    parser.addOptions({help, version, start, hidden, autostart});
    std::vector<QCommandLineOption> schedule;
    for (const ScheduleKey& key : kScheduleKeys) schedule.emplace_back(q(key.option), QString(), "MINUTES");
    for (const QCommandLineOption& option : schedule) parser.addOption(option);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(name, {}, "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(name, {});
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList list{QStringLiteral("pauzio")};
    for (const std::string& arg : args) list << QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size()));
    if (!parser.parse(list))
        return usageError(parser.errorText().replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::version;
        return line;
    }
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return usageError(QStringLiteral("--autostart takes on or off, not '%1'").arg(value));
        line.action =
            value == QLatin1String("on") ? CommandLine::Action::autostartOn : CommandLine::Action::autostartOff;
        return line;
    }
    for (std::size_t i = 0; i < std::size(kScheduleKeys); ++i) {
        const ScheduleKey& key = kScheduleKeys[i];
        if (!parser.isSet(schedule[i])) continue;
        const QString value = parser.value(schedule[i]);
        const auto number = wholeNumber(value.toStdString());
        if (!number || *number < key.min || *number > key.max)
            return usageError(QStringLiteral("--%1 takes a whole number of minutes from %2 to %3, not '%4'")
                                  .arg(q(key.option))
                                  .arg(key.min)
                                  .arg(key.max)
                                  .arg(value));
        line.schedule[std::string(key.name)] = static_cast<int>(*number);
    }
    line.start = parser.isSet(start);
    line.hidden = parser.isSet(hidden);
    return line;
}

std::string versionLine() { return "pauzio " + std::string(kVersion); }

std::string helpText() {
    return R"(NAME
    pauzio - a break reminder: a full-screen stretching chart every hour

SYNOPSIS
    pauzio [--start] [--hidden] [--interval MINUTES] [--break MINUTES]
    pauzio --autostart on|off
    pauzio --help | --version

DESCRIPTION
    Once Start (开始) is clicked, Pauzio covers the primary screen with a
    chart of office stretches and a countdown at every full interval from
    that click: by default five minutes every hour. Escape ends a break
    early. Minimised, the window waits in the tray.

OPTIONS
    --start
        Arm the reminder at launch, as if Start had been clicked.
    --hidden
        Start in the tray, as if minimised. Without a tray the window
        starts minimised on the taskbar.
    --interval MINUTES
        Minutes from one break to the next, 1 to 1440, for this run.
    --break MINUTES
        Minutes a break lasts, 1 to 60 and shorter than the interval, for
        this run.
    --autostart on|off
        on: start with the session, armed and in the tray (a desktop entry
        running pauzio --start --hidden); off: no longer. Then exit.
    -h, --help
        Show this text and exit.
    -v, --version
        Show the version and exit.

FILES
    $XDG_CONFIG_HOME/pauzio/pauzio.conf (~/.config/pauzio/pauzio.conf)
        The person's settings. Pauzio reads it and never writes it.
    /etc/xdg/pauzio/pauzio.conf (each folder of $XDG_CONFIG_DIRS)
        System-wide defaults; the person's own values come first.
        Both are INI files with one group:
            [reminder]
            interval_minutes=60    ; 1 to 1440
            break_minutes=5        ; 1 to 60, shorter than the interval
            notice_seconds=0       ; notice before a break: 0 (off), 5 to 600
            away_minutes=0         ; away counts as a break: 0 (off), 1 to 120
            all_screens=false      ; a break covers every monitor: true, false
        A value that is not allowed is named on standard error and its
        default is used. The options above come before both files.
    $XDG_CONFIG_HOME/autostart/io.github.pauzio.Pauzio.desktop
        The entry that --autostart on writes and --autostart off removes.

EXIT STATUS
    0 after the main window was closed, and after --help, --version and
    --autostart; 1 when the autostart entry cannot be written or removed;
    2 for a command line that is not understood; 255 after a fatal error
    (no display, for one).
)";
}

}  // namespace rt::detail
