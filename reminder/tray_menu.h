// The tray icon's menu, where the person turns it on (tray_menu=true): the
// next break's time, a break now, postpone, skip, a pause, the settings
// and the way out. Plain data for the runtime's tray.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hooks.h"

namespace reminder {

struct TrayMenuHooks {
    std::function<void()> quit = nullptr;          // the main window closes, and the program ends
    std::function<void()> openSettings = nullptr;  // null: no settings line
};

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks);

// "下次休息 14:05", "暂停至 15:00", "提醒未开始": what the reminder will do next,
// in the wall clock's time.
std::string nextBreakLine();

}  // namespace reminder
