// Every key of the [reminder] settings group, once: its kind, its range and
// the value that turns it off, the command-line option that overrides it
// and its line of help. The file reader, the command line, --help and the
// README's table all read this table; the defaults are Schedule's own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "launch.h"

namespace reminder {

struct SettingKey {
    enum class Kind { number, flag };
    std::string_view name;  // the key in [reminder]
    Kind kind = Kind::number;
    int min = 0;  // a number's range, its off value aside
    int max = 0;
    bool zeroTurnsOff = false;  // 0 is allowed too, and means off
    std::string_view unit;      // "minutes", "seconds"
    std::string_view option;    // the command-line option that overrides it; empty for none
    std::string_view help;      // what it does, one line, in English: translate("Settings", help) where shown
    int Schedule::*number = nullptr;
    bool Schedule::*flag = nullptr;
};

std::span<const SettingKey> settingKeys();
const SettingKey* findSetting(std::string_view name);

// The key's value as written in a file or on the command line, if allowed:
// a whole number in its range (or 0 where that turns it off), or true/false.
std::optional<int> parseSetting(const SettingKey& key, std::string_view text);
// "a whole number from 1 to 60", "0 (off) or a whole number from 5 to 600",
// "true or false".
std::string allowedValues(const SettingKey& key);
// What --help names the option's value: "MINUTES", "true|false".
std::string optionValueName(const SettingKey& key);
// The default, as a file would write it.
std::string defaultValue(const SettingKey& key);

// Reads and writes the key's field of a schedule.
int valueIn(const Schedule& schedule, const SettingKey& key);
void setIn(Schedule& schedule, const SettingKey& key, int value);

// "60", " 7 ", "+5" and "007" are whole numbers; "5.0", "", "1e3" are not.
std::optional<long long> wholeNumber(std::string_view text);

}  // namespace reminder
