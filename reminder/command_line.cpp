// Parsing the command line with QCommandLineParser, before the application
// object exists: nothing here may open a display.
#include "command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "settings_table.h"
#include "texts.h"
#include "version.h"

namespace reminder::detail {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The application object reads these itself; they stay out of --help.
const char* const kQtValueOptions[] = {"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "session",
                                       "display",
                                       "geometry",
                                       "style",
                                       "stylesheet",
                                       "qmljsdebugger",
                                       "name",
                                       "title",
                                       "icon",
                                       "visual",
                                       "ncols",
                                       "im"};
// Qt's xcb platform takes -nograb, -dograb, -sync and -cmap too;
// -testability loads a test tool's library into the program.
const char* const kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync", "cmap"};

// "a whole number of minutes from 1 to 60"
std::string takes(const SettingKey& key) {
    if (key.kind == SettingKey::Kind::flag) return translate("Settings", "true or false");
    const std::string range =
        key.unit == "seconds" ? translate("CommandLine", "a whole number of seconds from %1 to %2")
        : key.unit == "times" ? translate("CommandLine", "a whole number of times from %1 to %2")
                              : translate("CommandLine", "a whole number of minutes from %1 to %2");
    const std::string text = filled(range, {std::to_string(key.min), std::to_string(key.max)});
    return key.zeroTurnsOff ? filled(translate("Settings", "0 (off) or %1"), {text}) : text;
}

// A value echoed in a message: never more than a line's worth.
QString shortened(const QString& value) {
    constexpr qsizetype kMost = 60;
    return value.size() <= kMost ? value : value.left(kMost) + QStringLiteral("…");
}

CommandLine usageError(const QString& message) {
    CommandLine line;
    line.action = CommandLine::Action::usageError;
    QString text = message.trimmed();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    // A quoted option or value is echoed a line's worth at most.
    static const QRegularExpression longQuote(QStringLiteral("'([^']{60})[^']+'"));
    text.replace(longQuote, QStringLiteral("'\\1…'"));
    // Qt's own messages start with a capital; ours read on after "pauzio: ".
    if (!text.isEmpty()) text[0] = text[0].toLower();
    line.error = filled(translate("CommandLine", "%1; see pauzio --help"), {text.toStdString()});
    return line;
}

// The options a run hands to the copy that runs already, in the order a
// clash of two of them names them.
struct SteeringOption {
    Steering steering;
    QCommandLineOption option;
};

std::vector<SteeringOption> steeringOptions() {
    return {{Steering::postpone, QCommandLineOption("postpone", {})},
            {Steering::skip, QCommandLineOption("skip", {})},
            {Steering::breakNow, QCommandLineOption("break-now", {})},
            {Steering::pause, QCommandLineOption("pause", {}, "minutes")},
            // Last: --script goes with it.
            {Steering::status, QCommandLineOption("status", {})}};
}

QString dashed(const QCommandLineOption& option) { return QStringLiteral("--") + option.names().first(); }

// At most one steering option, alone: it acts on the running copy, which
// keeps its own schedule and window. Returns why not, if it is not so.
std::optional<QString> readSteering(const QCommandLineParser& parser, const std::vector<SteeringOption>& steering,
                                    const std::vector<const QCommandLineOption*>& launchOptions, CommandLine& line) {
    const SteeringOption* chosen = nullptr;
    for (const SteeringOption& command : steering) {
        if (!parser.isSet(command.option)) continue;
        if (chosen)
            return q(translate("CommandLine", "%1 cannot be combined with %2"))
                .arg(dashed(chosen->option), dashed(command.option));
        chosen = &command;
    }
    if (!chosen) return std::nullopt;
    for (const QCommandLineOption* other : launchOptions)
        if (parser.isSet(*other))
            return q(translate("CommandLine", "%1 cannot be combined with %2"))
                .arg(dashed(chosen->option), dashed(*other));
    line.steering = chosen->steering;
    if (chosen->steering != Steering::pause) return std::nullopt;
    const QString value = parser.value(chosen->option);
    const auto minutes = wholeNumber(value.toStdString());
    if (!minutes || *minutes < 1 || *minutes > kLongestPauseMinutes)
        return q(translate("CommandLine", "--pause takes a whole number of minutes from 1 to %1, not '%2'"))
            .arg(kLongestPauseMinutes)
            .arg(shortened(value));
    line.pauseMinutes = static_cast<int>(*minutes);
    return std::nullopt;
}

// The parser's own refusals, in the person's language: Qt's catalogue of
// its own texts is not loaded, so its words would stay English.
QString parseError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) return q(translate("CommandLine", "unknown option '%1'")).arg(shortened(unknown.first()));
    const QString error = parser.errorText();
    static const QRegularExpression missing(QStringLiteral("^Missing value after '([^']*)'"));
    if (const auto found = missing.match(error); found.hasMatch())
        return q(translate("CommandLine", "missing value after '%1'")).arg(found.captured(1));
    return error.simplified();
}

CommandLine readHistoryDays(const QStringList& positional) {
    CommandLine line;
    line.action = CommandLine::Action::history;
    if (positional.isEmpty()) return line;
    const auto days = wholeNumber(positional.first().toStdString());
    if (!days || *days < 1 || *days > kMostHistoryDays)
        return usageError(q(translate("CommandLine", "--history takes a whole number of days from 1 to %1, not '%2'"))
                              .arg(kMostHistoryDays)
                              .arg(shortened(positional.first())));
    line.historyDays = static_cast<int>(*days);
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
    const QCommandLineOption settingsWindow("settings", {});
    // Its number of days is optional, which the parser has no word for:
    // it is the one argument that may follow.
    const QCommandLineOption history("history", {});
    // --status and --history in fields that read the same in every language.
    const QCommandLineOption script("script", {});
    parser.addOptions({help, version, start, hidden, autostart, settingsWindow, history, script});
    const std::vector<SteeringOption> steering = steeringOptions();
    for (const SteeringOption& command : steering) parser.addOption(command.option);
    // Each setting with an option, in the order of the settings table.
    std::vector<std::pair<const SettingKey*, QCommandLineOption>> settings;
    for (const SettingKey& key : settingKeys())
        if (!key.option.empty())
            settings.emplace_back(&key, QCommandLineOption(q(key.option), QString(), q(optionValueName(key))));
    for (const auto& [key, option] : settings) parser.addOption(option);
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
    for (const std::string& arg : args) {
        QString text = QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size()));
        // --history=30 as well as --history 30.
        if (text.startsWith(QLatin1String("--history=")) || text.startsWith(QLatin1String("-history="))) {
            const qsizetype equals = text.indexOf(QLatin1Char('='));
            list << text.left(equals) << text.mid(equals + 1);
            continue;
        }
        list << text;
    }
    if (!parser.parse(list)) return usageError(parseError(parser));
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(history) && positional.size() <= 1 && !parser.isSet(help) && !parser.isSet(version)) {
        // It reads a file and ends: what would start or steer a copy has
        // no place beside it.
        std::vector<const QCommandLineOption*> others{&start, &hidden, &settingsWindow, &autostart};
        for (const SteeringOption& command : steering) others.push_back(&command.option);
        for (const auto& [key, option] : settings) others.push_back(&option);
        for (const QCommandLineOption* other : others)
            if (parser.isSet(*other))
                return usageError(
                    q(translate("CommandLine", "--history cannot be combined with %1")).arg(dashed(*other)));
        CommandLine line = readHistoryDays(positional);
        line.script = parser.isSet(script);
        return line;
    }
    // After --history DAYS, the argument after DAYS is the unexpected one.
    if (!positional.isEmpty())
        return usageError(q(translate("CommandLine", "unexpected argument '%1'"))
                              .arg(positional.at(parser.isSet(history) && positional.size() > 1 ? 1 : 0)));

    if (parser.isSet(help)) {
        CommandLine line;
        line.action = CommandLine::Action::help;
        return line;
    }
    if (parser.isSet(version)) {
        CommandLine line;
        line.action = CommandLine::Action::version;
        return line;
    }
    if (parser.isSet(script) && !parser.isSet(steering.back().option))
        return usageError(q(translate("CommandLine", "--script goes with --status or --history")));
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return usageError(
                q(translate("CommandLine", "--autostart takes on or off, not '%1'")).arg(shortened(value)));
        CommandLine line;
        line.action =
            value == QLatin1String("on") ? CommandLine::Action::autostartOn : CommandLine::Action::autostartOff;
        return line;
    }
    std::vector<const QCommandLineOption*> launchOptions{&start, &hidden, &settingsWindow};
    for (const auto& [key, option] : settings) launchOptions.push_back(&option);
    CommandLine line;
    if (const auto refused = readSteering(parser, steering, launchOptions, line)) return usageError(*refused);
    for (const auto& [key, option] : settings) {
        if (!parser.isSet(option)) continue;
        const QString value = parser.value(option);
        const auto parsed = parseSetting(*key, value.toStdString());
        if (!parsed)
            return usageError(q(translate("CommandLine", "--%1 takes %2, not '%3'"))
                                  .arg(q(key->option), q(takes(*key)), shortened(value)));
        line.schedule[std::string(key->name)] = *parsed;
    }
    line.script = parser.isSet(script);
    line.start = parser.isSet(start);
    line.hidden = parser.isSet(hidden);
    line.settings = parser.isSet(settingsWindow);
    return line;
}

std::string versionLine() { return "pauzio " + std::string(kVersion); }

}  // namespace reminder::detail
