#include "tray_menu.h"

#include <string>

#include "around_breaks.h"
#include "launch.h"
#include "status_line.h"
#include "steering.h"

namespace reminder {

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks) {
    const int minutes = launch().schedule.postponeMinutes;
    auto item = [](std::string text, Steering steering, int pauseMinutes = 0) {
        return rt::TrayMenuItem{std::move(text), canSteer(steering),
                                [steering, pauseMinutes] { steer(steering, pauseMinutes); }};
    };
    // Postpone and skip name the short break when they act on one.
    const std::string kind = steersShortBreak() ? "短休息" : "休息";
    const std::string postpone = steersShortBreak() ? "推迟短休息" : "推迟";
    std::vector<rt::TrayMenuItem> items{
        {outlookLine(outlookOf(current())), false},
        {},
        item("立即休息", Steering::breakNow),
        item(postpone + std::to_string(minutes) + "分钟", Steering::postpone),
        item("跳过下次" + kind, Steering::skip),
        {},
    };
    // A pause's end, greyed but for a pause: the menu keeps one shape in
    // every state, as a panel that draws it keeps the size it first had. A
    // pause chosen during a pause counts from now.
    items.push_back({"继续提醒", canResume(), [] { resumeFromPause(); }});
    items.push_back(item("暂停 30 分钟", Steering::pause, 30));
    items.push_back(item("暂停 1 小时", Steering::pause, 60));
    items.push_back(item("暂停 2 小时", Steering::pause, 120));
    items.push_back({});
    if (hooks.openSettings) items.push_back({"设置…", true, hooks.openSettings});
    items.push_back({"退出", true, hooks.quit});
    return items;
}

}  // namespace reminder
