// Hooks for tests of the schedule around the breaks, through the runtime's
// one injection point and its launch.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "away_watch.h"
#include "launch.h"

namespace rt::testing {

// Takes the notice, time away, every monitor and the short breaks of this
// schedule instead of
// the launch's, and the stand-in sources below instead of the desktop's;
// nullopt turns them off again and goes back to the desktop's sources.
void overrideSchedule(std::optional<reminder::Schedule> schedule);

// Stands in for the desktop's idle counter (on: the threshold has just been
// crossed), the session's lock and the machine's sleep, at the clock's now.
using AwaySource = reminder::detail::AwayWatch::Source;
void setAway(AwaySource source, bool on);

// Counts this many milliseconds of time away as a break instead of
// away_minutes (end-to-end runs of the real sources); nullopt: the setting.
void overrideAwayThreshold(std::optional<int> milliseconds);

// Counts each minute of hold_limit_minutes as this many milliseconds (a
// quick minute for end-to-end runs).
void overrideHoldMinute(int milliseconds);

// Counts each minute of short_interval_minutes as this many milliseconds.
void overrideShortMinute(int milliseconds);

// Receives the notices instead of the desktop: the seconds a notice says,
// or 0 when it is withdrawn.
void setNoticeObserver(std::function<void(int seconds)> observer);

// Clicks a button of the notice shown last ("postpone", "skip"), as the
// desktop's notification service reports it.
void clickNoticeButton(const std::string& key);

}  // namespace rt::testing
