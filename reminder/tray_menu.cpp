#include "tray_menu.h"

#include <string>

#include "around_breaks.h"
#include "launch.h"
#include "status_line.h"
#include "steering.h"
#include "texts.h"

namespace reminder {

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks) {
    const int minutes = launch().schedule.postponeMinutes;
    auto item = [](std::string text, Steering steering, int pauseMinutes = 0) {
        return rt::TrayMenuItem{std::move(text), canSteer(steering),
                                [steering, pauseMinutes] { steer(steering, pauseMinutes); }};
    };
    // Postpone and skip name the short break when they act on one.
    const bool shortOne = steersShortBreak();
    std::vector<rt::TrayMenuItem> items{
        {outlookLine(outlookOf(current())), false},
        {},
        item(translate("TrayMenu", "立即休息"), Steering::breakNow),
        item(shortOne ? translate("TrayMenu", "推迟短休息%n分钟", nullptr, minutes)
                      : translate("TrayMenu", "推迟%n分钟", nullptr, minutes),
             Steering::postpone),
        item(shortOne ? translate("TrayMenu", "跳过下次短休息") : translate("TrayMenu", "跳过下次休息"),
             Steering::skip),
        {},
    };
    // A pause's end, greyed but for a pause: the menu keeps one shape in
    // every state, as a panel that draws it keeps the size it first had. A
    // pause chosen during a pause counts from now.
    items.push_back({translate("TrayMenu", "继续提醒"), canResume(), [] { resumeFromPause(); }});
    items.push_back(item(translate("TrayMenu", "暂停 30 分钟"), Steering::pause, 30));
    items.push_back(item(translate("TrayMenu", "暂停 1 小时"), Steering::pause, 60));
    items.push_back(item(translate("TrayMenu", "暂停 2 小时"), Steering::pause, 120));
    items.push_back({});
    if (hooks.openSettings) items.push_back({translate("TrayMenu", "设置…"), true, hooks.openSettings});
    items.push_back({translate("TrayMenu", "退出"), true, hooks.quit});
    return items;
}

}  // namespace reminder
