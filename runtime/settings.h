// The settings files: the [reminder] group of an INI file, the person's own
// over the system-wide defaults. Every key is a whole number in a range,
// listed once in a table that the command line shares.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch.h"

namespace rt::detail {

struct ScheduleKey {
    std::string_view name;    // the key in [reminder]
    std::string_view option;  // the command-line option that overrides it
    int min;
    int max;
    int Schedule::*field;
};

inline constexpr ScheduleKey kScheduleKeys[] = {
    {"interval_minutes", "interval", 1, 1440, &Schedule::intervalMinutes},
    {"break_minutes", "break", 1, 60, &Schedule::breakMinutes},
};

// "60", " 7 ", "+5" and "007" are whole numbers; "5.0", "", "1e3" are not.
std::optional<long long> wholeNumber(std::string_view text);

// The person's own configuration folder: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
std::string configHome();

// The settings files, most important first: $XDG_CONFIG_HOME (or
// ~/.config), then every folder of $XDG_CONFIG_DIRS (or /etc/xdg), each
// with pauzio/pauzio.conf.
std::vector<std::string> settingsFiles();

struct SettingsRead {
    Schedule schedule;                        // each key from the first file with a good value
    std::map<std::string, std::string> from;  // key -> the file it came from; absent: default
    std::vector<std::string> problems;        // one line each, for standard error
};

// Reads the files that exist, most important first. A value that is not
// a whole number in its range is named and ignored.
SettingsRead readSettings(const std::vector<std::string>& files);

struct Resolved {
    Schedule schedule;
    std::vector<std::string> problems;  // one line each, for standard error
    std::string usageError;             // set: the command line asked for a schedule that cannot be
};

// The command line's values over the files', then the check that the
// break is shorter than the interval: broken by the files, both keys fall
// back to their defaults; broken by the command line, it is a usage error.
Resolved resolveSchedule(const SettingsRead& files, const std::map<std::string, int>& fromCommandLine);

}  // namespace rt::detail
