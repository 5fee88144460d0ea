// The runtime's hooks into the schedule around the breaks (schedule.cpp).
#pragma once

#include <functional>
#include <memory>

#include "clock.h"
#include "units.h"

namespace rt::detail {

// The tick source of a timer unit: the reminder's timer gets the notice
// before its ticks and the restart after time away; any other a plain one.
std::unique_ptr<TickSource> makeUnitTimer(Clock& clock, UnitRef unit, std::function<void()> onTick);

// A window has been loaded and shown, or destroyed.
void scheduleWindowShown(WindowId window);
void scheduleWindowGone(WindowId window);

// Covers the monitors other than the primary one while a break is up
// (screen_covers.cpp); each call of open replaces the covers.
void openScreenCovers(WindowId breakWindow);
void closeScreenCovers();

// Takes the parts around the breaks that are given (install, clock.cpp).
void installAroundBreaks(Surroundings& surroundings);

}  // namespace rt::detail
