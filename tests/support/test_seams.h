// What tests change about the runtime from outside it: the tray the desktop
// offers, the background picture, a faster hour, a fresh start, and watching
// windows come and go. All of it goes through the runtime's one injection
// point, its internal state (internal.h) or Qt's own objects; the shipped
// program has none of it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "launch.h"
#include "units.h"

namespace rt::testing {

// Pretends a tray is (or is not) available; nullopt asks the desktop again.
void overrideTrayAvailable(std::optional<bool> available);

// Called once a window has loaded and is shown, with true, and once it has
// been destroyed, with false.
void setWindowObserver(std::function<void(WindowId, bool loaded)> observer);

// Destroys every window at once and forgets any quit request, so that a
// test can start the program again in the same process.
void reset();

// Runs each unit's timer at a rewritten interval for the one the program
// writes (a quick hour for end-to-end tests of an unmodified program).
// Before the program starts.
void rewriteIntervals(std::function<int(int)> rewrite);

// Shows the windows that have a background picture with this one instead
// (an empty one for none), from their first paint; nullopt gives them theirs
// again. Callable before the application object exists.
void overridePicture(std::optional<std::span<const unsigned char>> picture);

// How old the runtime takes an input event with this stamp to be (nothing:
// unknown); null gives it the platform's answer again.
void overrideInputAge(std::function<std::optional<std::int64_t>(unsigned long stamp)> age);

// Replaces this run's launch, as if read from the command line.
void setLaunch(const reminder::Launch& launch);

}  // namespace rt::testing
