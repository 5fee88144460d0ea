// The tray icon's menu, where the person turns it on (tray_menu=true): the
// next break's time, a break now, postpone, skip, a pause, the settings
// and the way out. Plain data for the runtime's tray.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hooks.h"
#include "launch.h"

namespace reminder {

struct TrayMenuHooks {
    std::function<void()> quit = nullptr;          // the main window closes, and the program ends
    std::function<void()> openSettings = nullptr;  // null: no settings line
    // What a line does: the program's own steering, as a running copy's
    // command line asks it (a pause is the program's Stop, then its Start).
    std::function<void(Steering, int pauseMinutes)> steer = nullptr;
    // The first line; null: nextBreakLine().
    std::function<std::string()> firstLine = nullptr;
};

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks);

// "下次休息 14:05", "暂停至 15:00", "提醒未开始": what the reminder will do next,
// in the wall clock's time.
std::string nextBreakLine();

}  // namespace reminder
