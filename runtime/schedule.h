// What the reminder does around its breaks, beyond the hourly timer: a
// notice before each break, time away counted as a break, every monitor
// covered. Each is off unless the settings file turns it on.
#pragma once

#include "units.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

struct ScheduleSettings {
    int noticeSeconds = 0;  // 0: no notice
    int awayMinutes = 0;    // 0: time away is not watched
    bool allScreens = false;
    friend bool operator==(const ScheduleSettings&, const ScheduleSettings&) = default;
};

// The keys of the settings file's [reminder] group that ScheduleSettings
// holds, with their ranges: 0 turns a number off, other values must lie in
// [low, high]. A settings reader walks this table.
struct ScheduleKey {
    std::string_view name;
    bool boolean = false;
    int low = 0;
    int high = 0;
};
std::span<const ScheduleKey> scheduleKeys();

// Takes one value of the file into the settings. Returns the problem, told
// in one line, if the value is refused; the setting then keeps its default.
std::optional<std::string> applyScheduleValue(ScheduleSettings& settings, std::string_view key,
                                              std::string_view value);

// Reads [reminder] of the user's settings file, over the system-wide
// defaults; a refused value is told on standard error, one line each.
ScheduleSettings readScheduleSettings();

// Which timer is the reminder's and which window is the break: the runtime
// puts the notice before that timer's ticks, restarts it when the person
// comes back, and covers the other monitors while that window is loaded.
struct ScheduleTargets {
    UnitRef reminderTimer{-1, -1};
    WindowId breakWindow = -1;
    std::string_view noticeTitle{};
    std::string_view noticeAfterSeconds{};  // the notice reads N and then this
};

// Called before the start window is loaded.
void setSchedule(const ScheduleSettings& settings, const ScheduleTargets& targets);

}  // namespace rt
