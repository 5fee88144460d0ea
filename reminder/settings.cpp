// Reading the [reminder] group of the settings files. Pauzio only reads
// them: they belong to the person (and to the administrator for the
// system-wide one).
#include "settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "settings_table.h"

namespace reminder::detail {
namespace {

constexpr std::string_view kGroup = "reminder";
const Schedule kDefaults{};

std::string allowed(const SettingKey& key) {
    std::string text = allowedValues(key);
    if (key.number == &Schedule::breakMinutes) text += ", shorter than interval_minutes";
    return text;
}

std::string knownKeys() {
    std::string names;
    for (const SettingKey& key : settingKeys()) names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names;
}

// A value as the file wrote it; QSettings turns "a, b" into a list.
std::string asWritten(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

// Why a settings file that is there cannot be used: not a file, a link to
// nothing or in a loop, a folder or file that cannot be read, text that is
// not UTF-8 (an editor's UTF-16). Empty: usable, or simply not there.
std::string unusable(const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
            std::error_code linkError;
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, linkError)))
                return "a link to nothing";
            return {};
        }
        return "cannot be read (" + error.message() + ")";
    }
    if (!std::filesystem::exists(status)) return {};
    if (!std::filesystem::is_regular_file(status)) return "not a file";
    QFile content(QString::fromStdString(file));
    if (!content.open(QIODevice::ReadOnly)) return "cannot be read (" + content.errorString().toStdString() + ")";
    const QByteArray head = content.read(4096);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || head.contains('\0'))
        return "not UTF-8 text (UTF-16?)";
    return {};
}

// "interval_minutes in [General]" for each key the file has in another
// group, or in none.
std::vector<std::string> keysOutsideTheGroup(QSettings& settings) {
    std::vector<std::string> outside;
    for (const QString& key : settings.childKeys())
        outside.push_back(key.toStdString() + " (with no group, or in [General])");
    for (const QString& group : settings.childGroups()) {
        if (group == QLatin1String(kGroup.data(), static_cast<qsizetype>(kGroup.size()))) continue;
        settings.beginGroup(group);
        for (const QString& key : settings.allKeys())
            outside.push_back(key.toStdString() + " in [" + group.toStdString() + "]");
        settings.endGroup();
    }
    return outside;
}

}  // namespace

SettingsRead readSettings(const std::vector<std::string>& files) {
    SettingsRead read;
    read.schedule = kDefaults;
    struct Ignored {
        std::string line;
        const SettingKey* key;
    };
    std::vector<Ignored> ignored;
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        if (const std::string why = unusable(file); !why.empty()) {
            read.problems.push_back("pauzio: " + file + ": " + why + "; ignored");
            continue;
        }
        if (!std::filesystem::exists(file)) continue;
        QSettings settings(path, QSettings::IniFormat);
        for (const std::string& line : keysOutsideTheGroup(settings))
            read.problems.push_back("pauzio: " + file + ": " + line + " is outside [reminder]; ignored");
        settings.beginGroup(QString::fromUtf8(kGroup.data(), kGroup.size()));
        const QStringList keys = settings.childKeys();
        if (settings.status() != QSettings::NoError) {
            read.problems.push_back("pauzio: " + file + ": cannot be read as a settings file; ignored");
            continue;
        }
        for (const QString& name : keys) {
            const SettingKey* key = findSetting(name.toStdString());
            if (!key) {
                read.problems.push_back("pauzio: " + file + ": [reminder] " + name.toStdString() +
                                        " is not a known key (" + knownKeys() + "); ignored");
                continue;
            }
            if (read.from.count(std::string(key->name))) continue;  // a more important file has set it
            const std::string value = asWritten(settings.value(name));
            const auto parsed = parseSetting(*key, value);
            if (!parsed) {
                ignored.push_back({"pauzio: " + file + ": [reminder] " + std::string(key->name) + "=" + value +
                                       " is not allowed (" + allowed(*key) + "); ignored",
                                   key});
                continue;
            }
            setIn(read.schedule, *key, *parsed);
            read.from[std::string(key->name)] = file;
        }
    }
    // Each ignored value says what is used instead, once every file is read.
    for (const Ignored& i : ignored) {
        const SettingKey& key = *i.key;
        const int used = valueIn(read.schedule, key);
        read.problems.push_back(
            i.line + ", using " +
            (key.kind == SettingKey::Kind::flag ? std::string(used ? "true" : "false") : std::to_string(used)));
    }
    return read;
}

Resolved resolveSchedule(const SettingsRead& files, const std::map<std::string, int>& fromCommandLine) {
    Resolved resolved{files.schedule, files.problems, {}};
    for (const auto& [name, value] : fromCommandLine)
        if (const SettingKey* key = findSetting(name)) setIn(resolved.schedule, *key, value);
    const Schedule& s = resolved.schedule;
    if (s.breakMinutes < s.intervalMinutes) return resolved;
    const auto interval = fromCommandLine.find("interval_minutes");
    const auto length = fromCommandLine.find("break_minutes");
    if (interval != fromCommandLine.end() || length != fromCommandLine.end()) {
        const std::string lengthWords = length != fromCommandLine.end()
                                            ? "--break " + std::to_string(s.breakMinutes)
                                            : "a break of " + std::to_string(s.breakMinutes) + " minutes";
        const std::string intervalWords = interval != fromCommandLine.end()
                                              ? "--interval " + std::to_string(s.intervalMinutes)
                                              : "an interval of " + std::to_string(s.intervalMinutes) + " minutes";
        resolved.usageError =
            "the break must be shorter than the interval, not " + lengthWords + " with " + intervalWords;
        return resolved;
    }
    // Named after the file that set the interval, or else the break.
    std::string file;
    for (const char* name : {"break_minutes", "interval_minutes"})
        if (auto it = files.from.find(name); it != files.from.end()) file = it->second;
    resolved.problems.push_back("pauzio: " + file + ": [reminder] break_minutes=" + std::to_string(s.breakMinutes) +
                                " is not shorter than interval_minutes=" + std::to_string(s.intervalMinutes) +
                                "; using the defaults, " + std::to_string(kDefaults.intervalMinutes) + " and " +
                                std::to_string(kDefaults.breakMinutes));
    // Only the two keys: the rest of the files' settings still hold.
    resolved.schedule.intervalMinutes = kDefaults.intervalMinutes;
    resolved.schedule.breakMinutes = kDefaults.breakMinutes;
    return resolved;
}

}  // namespace reminder::detail
