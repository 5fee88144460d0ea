// Reading the [reminder] group of the settings files. Pauzio only reads
// them: they belong to the person (and to the administrator for the
// system-wide one).
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cctype>
#include <charconv>
#include <limits>

#include "around_breaks_keys.h"

namespace rt::detail {
namespace {

constexpr std::string_view kGroup = "reminder";
// The schedule every reading starts from, and the one resolveSchedule returns to when the files'
// break and interval don't fit together.
const Schedule kDefaults{};

// Matches the name exactly, case included, and points into kScheduleKeys itself; null means the
// name is not in that table.
const ScheduleKey* findKey(std::string_view name) {
    for (const ScheduleKey& key : kScheduleKeys)
        if (key.name == name) return &key;
    return nullptr;
}

// The words about interval_minutes are only a hint to the reader: readSettings checks the range
// alone, and resolveSchedule compares the two values once all sources are merged.
std::string allowed(const ScheduleKey& key) {
    std::string text = "a whole number from " + std::to_string(key.min) + " to " + std::to_string(key.max);
    if (key.field == &Schedule::breakMinutes) text += ", shorter than interval_minutes";
    return text;
}

std::string knownKeys() {
    std::string names;
    for (const ScheduleKey& key : kScheduleKeys) names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names + ", " + aroundBreaksKeyNames();
}

// A value as the file wrote it; QSettings turns "a, b" into a list.
std::string asWritten(const QVariant& value) {
    // A value written as 5,10 comes out as "5, 10", which wholeNumber then refuses, so the message
    // can still show what was written.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

// A variable set to nothing counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value.toStdString();
}

}  // namespace

// Accepts surrounding spaces and one leading plus, but the rest must be digits with an optional
// minus: " +15 " gives 15, while "15min", "1.5" and an empty text give nullopt.
std::optional<long long> wholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comes before the overflow test because from_chars moves its end past all the digits even
    // when they overflow: twenty nines are clamped below, twenty nines followed by "x" are refused
    // here.
    if (end != text.data() + text.size()) return std::nullopt;
    // Too many digits for a long long is still a whole number, just far out of range.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return error == std::errc() ? std::optional(value) : std::nullopt;
}

std::string configHome() {
    // A relative $XDG_CONFIG_HOME counts as unset, as XDG asks.
    const std::string home = envOr("XDG_CONFIG_HOME", "");
    if (!home.empty() && home.front() == '/') return home;
    return envOr("HOME", QDir::homePath().toStdString()) + "/.config";
}

std::vector<std::string> settingsFiles() {
#ifdef Q_OS_WIN
    // %APPDATA% and %PROGRAMDATA%, as QSettings places INI files there.
    return {QSettings(QSettings::IniFormat, QSettings::UserScope, "pauzio", "pauzio").fileName().toStdString(),
            QSettings(QSettings::IniFormat, QSettings::SystemScope, "pauzio", "pauzio").fileName().toStdString()};
#else
    // Relative folders in $XDG_CONFIG_DIRS are skipped, as XDG asks.
    const std::string suffix = "/pauzio/pauzio.conf";
    // The order is the precedence: the person's own file comes first, then the system folders as
    // listed, and readSettings keeps the first valid value it meets.
    std::vector<std::string> files{configHome() + suffix};
    const QString dirs = QString::fromStdString(envOr("XDG_CONFIG_DIRS", "/etc/xdg"));
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (dir.startsWith(QLatin1Char('/'))) files.push_back(dir.toStdString() + suffix);
    return files;
#endif
}

// Merges the files key by key, so one file may set the interval and another the break. Bad files
// and values become lines in problems and never stop the reading.
SettingsRead readSettings(const std::vector<std::string>& files) {
    SettingsRead read;
    read.schedule = kDefaults;
    // A message still lacking its ending: the value finally used may come from a file read later,
    // so the key is kept to look it up at the end.
    struct Ignored {
        std::string line;
        const ScheduleKey* key;
    };
    std::vector<Ignored> ignored;
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        // A file that doesn't exist is normal and passes silently; only something else at that
        // path, such as a folder, is reported.
        if (!QFileInfo(path).isFile()) {
            if (QFileInfo::exists(path)) read.problems.push_back("pauzio: " + file + ": not a file; ignored");
            continue;
        }
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QString::fromUtf8(kGroup.data(), kGroup.size()));
        const QStringList keys = settings.childKeys();
        // QSettings reports a failure through its status alone, so this is checked before any key
        // is taken from the file.
        if (settings.status() != QSettings::NoError) {
            read.problems.push_back("pauzio: " + file + ": cannot be read as a settings file; ignored");
            continue;
        }
        for (const QString& name : keys) {
            const ScheduleKey* key = findKey(name.toStdString());
            // Keys outside the table are offered to the around-breaks reader first; only those it
            // doesn't take are reported as unknown.
            if (!key && takeAroundBreaksKey(read, file, name.toStdString(), asWritten(settings.value(name)))) continue;
            if (!key) {
                read.problems.push_back("pauzio: " + file + ": [reminder] " + name.toStdString() +
                                        " is not a known key (" + knownKeys() + "); ignored");
                continue;
            }
            // Only accepted values are recorded in from, so a refused value in the person's file
            // leaves the key open to a system file.
            if (read.from.count(std::string(key->name))) continue;  // a more important file has set it
            const std::string value = asWritten(settings.value(name));
            const auto number = wholeNumber(value);
            // Both limits are allowed values. The test runs on the long long, so clamped numbers
            // are turned away before the cast to int.
            if (!number || *number < key->min || *number > key->max) {
                ignored.push_back({"pauzio: " + file + ": [reminder] " + std::string(key->name) + "=" + value +
                                       " is not allowed (" + allowed(*key) + "); ignored",
                                   key});
                continue;
            }
            read.schedule.*key->field = static_cast<int>(*number);
            read.from[std::string(key->name)] = file;
        }
    }
    // Each ignored value says what is used instead, once every file is read.
    for (const Ignored& i : ignored)
        read.problems.push_back(i.line + ", using " + std::to_string(read.schedule.*i.key->field));
    return read;
}

// Command-line values replace those of the files, then the pair is checked. A bad pair is a usage
// error if the command line set either value; otherwise it is a reported problem and the defaults
// apply.
Resolved resolveSchedule(const SettingsRead& files, const std::map<std::string, int>& fromCommandLine) {
    Resolved resolved{files.schedule, files.problems, {}};
    for (const auto& [name, value] : fromCommandLine)
        if (const ScheduleKey* key = findKey(name)) resolved.schedule.*key->field = value;
    const Schedule& s = resolved.schedule;
    // Equal lengths are refused too: a 10 minute break needs an interval of at least 11.
    if (s.breakMinutes < s.intervalMinutes) return resolved;
    const auto interval = fromCommandLine.find("interval_minutes");
    const auto length = fromCommandLine.find("break_minutes");
    // One option is enough: --break 50 against a file's interval of 40 reads "not --break 50 with
    // an interval of 40 minutes".
    if (interval != fromCommandLine.end() || length != fromCommandLine.end()) {
        const std::string lengthWords = length != fromCommandLine.end()
                                            ? "--break " + std::to_string(s.breakMinutes)
                                            : "a break of " + std::to_string(s.breakMinutes) + " minutes";
        const std::string intervalWords = interval != fromCommandLine.end()
                                              ? "--interval " + std::to_string(s.intervalMinutes)
                                              : "an interval of " + std::to_string(s.intervalMinutes) + " minutes";
        resolved.usageError =
            "the break must be shorter than the interval, not " + lengthWords + " with " + intervalWords;
        // The schedule still holds the refused pair here, so a caller has to look at usageError
        // before using it.
        return resolved;
    }
    // Named after the file that set the interval, or else the break.
    std::string file;
    // The interval is looked up last so that its file overwrites the break's when both are known.
    for (const char* name : {"break_minutes", "interval_minutes"})
        if (auto it = files.from.find(name); it != files.from.end()) file = it->second;
    resolved.problems.push_back("pauzio: " + file + ": [reminder] break_minutes=" + std::to_string(s.breakMinutes) +
                                " is not shorter than interval_minutes=" + std::to_string(s.intervalMinutes) +
                                "; using the defaults, " + std::to_string(kDefaults.intervalMinutes) + " and " +
                                std::to_string(kDefaults.breakMinutes));
    resolved.schedule = kDefaults;
    return resolved;
}

}  // namespace rt::detail
