// Hooks for tests that the shipped program never calls.
#pragma once

#include "units.h"

#include <functional>
#include <optional>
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

}  // namespace rt::testing
