// Windows built ahead of the tick that loads them. A timer whose form says
// which window its tick loads builds that window, hidden, a moment before
// each of its ticks (decoded picture, native window, pixels on the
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

// The timer of a unit of `window`: each tick calls onTick (which raises the
// unit's tick event), on the grid of its arming; the window its tick loads
// (loads > 0) is prepared ahead.
std::unique_ptr<TickSource> makePreparingTimer(Clock& clock, WindowId window, WindowId loads,
                                               std::function<void()> onTick);

// The window built ahead for this load, or null; called by every load of a
// window that is not loaded yet.
std::unique_ptr<LoadedWindow> takePrepared(WindowId id);

// Forgets the sizes windows were shown at (tests starting afresh).
void forgetPreparations();

// The size a window was last shown at, for the next preparation.
void rememberShownSize(WindowId id, QSize size);

}  // namespace rt::detail
