// What the reminder does around its breaks, beyond its timer: a notice
// before each break, time away counted as a break, every monitor covered.
// Each is off unless the settings file turns it on (Schedule, launch.h).
#pragma once

#include <string_view>

#include "launch.h"
#include "units.h"

namespace rt {

// Which timer is the reminder's and which window is the break: the runtime
// puts the notice before that timer's ticks, restarts it when the person
// comes back, and covers the other monitors while that window is loaded.
struct ScheduleTargets {
    UnitRef reminderTimer{-1, -1};
    WindowId breakWindow = -1;
    std::string_view noticeTitle{};
    std::string_view noticeAfterSeconds{};  // the notice reads N and then this
};

// Takes noticeSeconds, awayMinutes and allScreens of the schedule. Called
// before the start window is loaded.
void setSchedule(const Schedule& schedule, const ScheduleTargets& targets);

}  // namespace rt
