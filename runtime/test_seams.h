// Hooks for tests that the shipped program never calls.
#pragma once

#include "units.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace rt::testing {

// Pretends a tray is (or is not) available; nullopt asks the desktop again.
void overrideTrayAvailable(std::optional<bool> available);

// The tray icons that exist, across all windows.
int trayIconCount();

// Delivers a tray activation as Qt would: 1 single click, 2 double-click,
// 3 context menu.
void activateTray(WindowId window, int qtReason);

// Replaces the error box; the process still ends with 255 afterwards.
void setFatalErrorPresenter(std::function<void(std::string_view)> presenter);

// Called after a window's load (its creation events have run) with true,
// and once it has been destroyed with false.
void setWindowObserver(std::function<void(WindowId, bool loaded)> observer);

// Destroys every window at once and forgets any quit request, so that a
// test can start the program again in the same process.
void reset();

// Rewrites every timer interval the program writes (e.g. a quick hour for
// end-to-end tests of an unmodified program); null restores them.
void setIntervalOverride(std::function<int(int)> rewrite);

// Loads windows with this background picture instead of their form's.
void overridePicture(std::optional<std::span<const unsigned char>> picture);

}  // namespace rt::testing
