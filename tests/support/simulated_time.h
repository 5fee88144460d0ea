// Simulated time for tests: once enabled (before initialise), every timer of
// the runtime runs on a virtual clock and the message loops, nested ones
// included, jump from one due tick to the next instead of waiting. Hours of
// the program's life pass in milliseconds of real time, with the same
// handlers and forms that ship.
#pragma once

#include <cstdint>
#include <functional>

namespace rt::sim {

using Millis = std::int64_t;

inline constexpr Millis second = 1000;
inline constexpr Millis minute = 60 * second;
inline constexpr Millis hour = 60 * minute;

// Installs the simulated clock in the runtime; once per process.
void enable();

// Milliseconds since enable().
Millis now();

// Runs step at simulated time t (absolute), from whichever loop is running
// then. Steps due at the same time run in the order they were added.
void at(Millis t, std::function<void()> step);

// Posts a quit request at simulated time t: every loop ends, as when the
// last window has gone.
void endAt(Millis t);

// The machine sleeps this long, now: the clock that runs on in sleep (the
// reminder's waking clock) jumps ahead, the timers' clock does not, and no
// timer fires in between, as with a real suspend.
void suspend(Millis length);

// Each due entry (a tick, a step) then costs this much simulated time, as
// work on a busy machine would: what comes later must not drift with it.
void setWorkCost(Millis cost);

// Live timers that are armed, for leak checks.
int armedTimers();

// Drops every pending entry (a test starting afresh).
void clearSchedule();

}  // namespace rt::sim
