// The program's side of the settings: the settings window opened from a
// running copy or on its own, and a running copy following new settings.
#pragma once

#include <functional>
#include <vector>

#include "hooks.h"
#include "launch.h"

namespace app {

// Opens the settings window in this running copy, with the time of its
// next break (the second launch's `pauzio --settings`, handed over).
void openSettings();

// pauzio --settings with no copy running: the settings window alone, no
// main window, nothing armed; 0 once it has closed.
int settingsOnly();

// The tray icon's menu: given to the main window's icon while tray_menu is
// on (from now, by this run's schedule), taken away while it is off.
void offerTrayMenu(std::function<std::vector<rt::TrayMenuItem>()> build);

// New settings while the program runs (reminder::watchSettings): the notice,
// time away, the covers, the hold and the tray menu follow; an armed
// reminder is armed again from now if the interval changed, as Stop then
// Start would; the information text names the new schedule. A new language
// turns the main window's text, caption and tray tip at once, and an open
// settings window with no change of the person's in it. The break's texts follow from the next break.
void followSettings(const reminder::Schedule& before);

}  // namespace app
