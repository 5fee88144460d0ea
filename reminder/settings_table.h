// Every key of the [reminder] settings group, once: its kind, its range and
// the value that turns it off, the command-line option that overrides it
// and its line of help. The file reader, the command line, --help and the
// table of docs/settings.md all read this table; the defaults are Schedule's own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launch.h"

namespace reminder {

struct SettingKey {
    // A choice is one of a list of words, kept in the schedule as text; its
    // value here is the word's place in the list, the first being unset.
    enum class Kind { number, flag, choice };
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
    std::string Schedule::*text = nullptr;
    std::vector<std::string> (*choices)() = nullptr;  // the first: unset, written as nothing
};

std::span<const SettingKey> settingKeys();
const SettingKey* findSetting(std::string_view name);

// The key's value as written in a file or on the command line, if allowed:
// a whole number in its range (or 0 where that turns it off), true/false,
// or one of a choice's words (nothing: unset).
std::optional<int> parseSetting(const SettingKey& key, std::string_view text);
// "a whole number from 1 to 60", "0 (off) or a whole number from 5 to 600",
// "true or false", "system, en or zh_CN".
std::string allowedValues(const SettingKey& key);
// What --help names the option's value: "MINUTES", "true|false".
std::string optionValueName(const SettingKey& key);
// The default, as a file would write it.
std::string defaultValue(const SettingKey& key);
// A value as a file writes it: "60", "true", "en"; "" for an unset choice.
std::string writtenValue(const SettingKey& key, int value);

// The `language` key's words: unset, "system", then each catalogue's language.
std::vector<std::string> languageChoices();

// Reads and writes the key's field of a schedule.
int valueIn(const Schedule& schedule, const SettingKey& key);
void setIn(Schedule& schedule, const SettingKey& key, int value);

// "60", " 7 ", "+5" and "007" are whole numbers; "5.0", "", "1e3" are not.
std::optional<long long> wholeNumber(std::string_view text);

}  // namespace reminder
