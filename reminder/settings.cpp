// Reading the [reminder] group of the settings files, in the grammar the
// settings window's editor writes. Pauzio only reads them here: they
// belong to the person (and to the administrator for the system-wide one).
#include "settings.h"

#include <map>
#include <optional>
#include <set>

#include "settings_file.h"
#include "settings_table.h"
#include "settings_text.h"
#include "texts.h"

namespace reminder::detail {
namespace {

constexpr std::string_view kGroup = "reminder";
const Schedule kDefaults{};

std::string allowed(const SettingKey& key) {
    std::string text = allowedValues(key);
    if (key.number == &Schedule::breakMinutes) text += translate("Messages", ", shorter than interval_minutes");
    return text;
}

std::string knownKeys() {
    std::string names;
    for (const SettingKey& key : settingKeys()) names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names;
}

// A line as the problem names it: short, whatever the file holds.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    if (text.size() <= kLongest) return std::string(text);
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "...";
}

// One file's [reminder] keys, each with its last value (as one in a later
// line overrides it), and the problems of its other lines.
struct FileKeys {
    std::vector<std::pair<std::string, std::string>> keys;  // in the order of their first line
    std::vector<std::string> problems;                      // after "pauzio: FILE: "
};

FileKeys keysIn(std::string_view text) {
    FileKeys found;
    std::set<std::string> outside;
    std::map<std::string, std::size_t> places;  // key -> its place in found.keys
    std::optional<std::string_view> group;      // none before the first group line
    int lineNumber = 0, notSettings = 0;
    std::string firstNotSetting;
    for (const SettingsLine& line : parseSettingsText(text).lines) {
        ++lineNumber;
        using Kind = SettingsLine::Kind;
        if (line.kind == Kind::group) group = line.name;
        if (line.kind == Kind::other && notSettings++ == 0)
            firstNotSetting =
                filled(translate("Messages", "line %1 (%2)"), {std::to_string(lineNumber), shown(line.text)});
        if (line.kind != Kind::entry) continue;
        const std::string key(line.name);
        if (group == kGroup) {
            if (const auto [at, added] = places.try_emplace(key, found.keys.size()); !added)
                found.keys[at->second].second = line.value;
            else
                found.keys.emplace_back(key, line.value);
            continue;
        }
        const std::string where = !group || *group == "General"
                                      ? filled(translate("Messages", "%1 (with no group, or in [General])"), {key})
                                      : filled(translate("Messages", "%1 in [%2]"), {key, *group});
        if (outside.insert(where).second)
            found.problems.push_back(filled(translate("Messages", "%1 is outside [reminder]; ignored"), {where}));
    }
    if (notSettings > 0)
        found.problems.push_back(
            notSettings > 1
                ? filled(translate("Messages",
                                   "%1 and %2 more lines like it are not a key=value line, a [group] or a comment; "
                                   "ignored"),
                         {firstNotSetting, std::to_string(notSettings - 1)})
                : filled(translate("Messages", "%1 is not a key=value line, a [group] or a comment; ignored"),
                         {firstNotSetting}));
    return found;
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
        const SettingsFileRead loaded = loadSettingsFile(file);
        if (loaded.state == SettingsFileRead::State::missing) continue;
        if (loaded.state != SettingsFileRead::State::text) {
            read.problems.push_back("pauzio: " + file + ": " +
                                    filled(translate("Messages", "%1; ignored"), {loaded.why}));
            continue;
        }
        const FileKeys found = keysIn(loaded.text);
        for (const std::string& line : found.problems) read.problems.push_back("pauzio: " + file + ": " + line);
        for (const auto& [name, value] : found.keys) {
            const SettingKey* key = findSetting(name);
            if (!key) {
                read.problems.push_back("pauzio: " + file + ": " +
                                        filled(translate("Messages", "[reminder] %1 is not a known key (%2); ignored"),
                                               {name, knownKeys()}));
                continue;
            }
            if (read.from.count(std::string(key->name))) continue;  // a more important file has set it
            const auto parsed = parseSetting(*key, value);
            if (!parsed) {
                ignored.push_back({"pauzio: " + file + ": " +
                                       filled(translate("Messages", "[reminder] %1=%2 is not allowed (%3); ignored"),
                                              {key->name, value, allowed(*key)}),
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
        const std::string used = writtenValue(key, valueIn(read.schedule, key));
        read.problems.push_back(i.line + (used.empty() ? translate("Messages", ", left unset")
                                                       : filled(translate("Messages", ", using %1"), {used})));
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
        const std::string breakLength = std::to_string(s.breakMinutes);
        const std::string intervalLength = std::to_string(s.intervalMinutes);
        const std::string lengthWords = length != fromCommandLine.end()
                                            ? "--break " + breakLength
                                            : filled(translate("Messages", "a break of %1 minutes"), {breakLength});
        const std::string intervalWords =
            interval != fromCommandLine.end()
                ? "--interval " + intervalLength
                : filled(translate("Messages", "an interval of %1 minutes"), {intervalLength});
        resolved.usageError =
            filled(translate("Messages", "the break must be shorter than the interval, not %1 with %2"),
                   {lengthWords, intervalWords});
        return resolved;
    }
    // Named after the file that set the interval, or else the break.
    std::string file;
    for (const char* name : {"break_minutes", "interval_minutes"})
        if (auto it = files.from.find(name); it != files.from.end()) file = it->second;
    resolved.problems.push_back(
        "pauzio: " + file + ": " +
        filled(translate("Messages",
                         "[reminder] break_minutes=%1 is not shorter than interval_minutes=%2; using the defaults, %3 "
                         "and %4"),
               {std::to_string(s.breakMinutes), std::to_string(s.intervalMinutes),
                std::to_string(kDefaults.intervalMinutes), std::to_string(kDefaults.breakMinutes)}));
    // Only the two keys: the rest of the files' settings still hold.
    resolved.schedule.intervalMinutes = kDefaults.intervalMinutes;
    resolved.schedule.breakMinutes = kDefaults.breakMinutes;
    return resolved;
}

}  // namespace reminder::detail
