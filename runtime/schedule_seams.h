// Hooks for tests of the schedule around the breaks, never called by the
// shipped program.
#pragma once

#include "schedule.h"

#include <functional>
#include <optional>

namespace rt::testing {

// Takes this schedule instead of the launch's, and the stand-in sources
// below instead of the desktop's; nullopt goes back to both.
void overrideSchedule(std::optional<Schedule> schedule);

// Stands in for the desktop's idle counter (on: the threshold has just been
// crossed), the session's lock and the machine's sleep, at the clock's now.
enum class AwaySource { idle, lock, sleep };
void setAway(AwaySource source, bool on);

// Counts this many milliseconds of time away as a break instead of
// away_minutes (end-to-end runs of the real sources); nullopt: the setting.
void overrideAwayThreshold(std::optional<int> milliseconds);

// Receives the notices instead of the desktop: the seconds a notice says,
// or 0 when it is withdrawn.
void setNoticeObserver(std::function<void(int seconds)> observer);

}  // namespace rt::testing
