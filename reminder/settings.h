// The settings files: the [reminder] group of an INI file, the person's own
// over the system-wide defaults, every key from the settings table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "launch.h"

namespace reminder::detail {

struct SettingsRead {
    Schedule schedule;                        // each key from the first file with a good value
    std::map<std::string, std::string> from;  // key -> the file it came from; absent: default
    std::vector<std::string> problems;        // one line each, for standard error
};

// Reads the files that exist, most important first. A value that is not
// allowed is named and ignored: the next file's value is used, or else the
// default, and the line says which.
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

}  // namespace reminder::detail
