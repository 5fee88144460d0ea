// The tray icon's menu, where the person turns it on (tray_menu=true): what
// the reminder waits for, a break now, postpone, skip, a pause (or its end),
// the settings and the way out. Plain data for the runtime's tray; each
// line takes the one road of the person's steering.
#pragma once

#include <functional>
#include <vector>

#include "hooks.h"

namespace reminder {

struct TrayMenuHooks {
    std::function<void()> quit = nullptr;          // the main window closes, and the program ends
    std::function<void()> openSettings = nullptr;  // null: no settings line
};

// A line is greyed where its verb would do nothing now, as the same verb
// from the terminal is refused: postpone and skip want a coming break, a
// pause an armed or paused reminder, a break now no break up.
std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks);

}  // namespace reminder
