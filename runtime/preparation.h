// Windows built ahead of the tick that loads them. A timer whose tick has
// loaded a window once builds that window again, hidden, a moment before
// each of its later ticks (decoded picture, native window, pixels on the
// server), so the tick itself only shows it. Nothing of the program runs
// and no event is raised while a window is prepared; a prepared window the
// tick does not load, or whose timer is stopped, is thrown away.
#pragma once

#include <QSize>
#include <functional>
#include <memory>

#include "clock.h"
#include "units.h"

namespace rt::detail {

struct LoadedWindow;

// The timer of a unit: each tick calls onTick (which raises the unit's
// tick event), and the window that tick is known to load is prepared.
std::unique_ptr<TickSource> makePreparingTimer(Clock& clock, WindowId window, UnitId unit,
                                               std::function<void()> onTick);

// The window built ahead for this load, or null; called by every load of a
// window that is not loaded yet.
std::unique_ptr<LoadedWindow> takePrepared(WindowId id);

// Forgets which windows the ticks load (tests starting afresh).
void forgetPreparations();

// The size a window was last shown at, for the next preparation.
void rememberShownSize(WindowId id, QSize size);

}  // namespace rt::detail
