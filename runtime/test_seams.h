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

// Raises the window's tray notification with this code, as a click on its
// icon would.
void notifyTray(WindowId window, int code);

// The notification code for a Qt activation reason (QSystemTrayIcon's
// numbering) on an XEmbed tray or a StatusNotifierItem host; 0 for none.
int trayNotificationCode(int qtReason, bool xembed);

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
