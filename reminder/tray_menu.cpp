#include "tray_menu.h"

#include "around_breaks.h"
#include "launch.h"
#include "reminder.h"
#include "status_line.h"

namespace reminder {

std::string nextBreakLine() {
    const Reminder* reminder = current();
    if (!reminder) return "提醒未开始";
    if (const auto until = reminder->pausedUntil()) return "暂停至 " + timeOfDay(*until);
    if (const auto next = reminder->nextBreak()) return "下次休息 " + timeOfDay(*next);
    return "提醒未开始";
}

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks) {
    const Reminder* reminder = current();
    const bool armed = reminder && reminder->state() == Reminder::State::armed;
    const int minutes = launch().schedule.postponeMinutes;
    auto steer = [&hooks](Steering steering, int pauseMinutes = 0) -> std::function<void()> {
        return [steer = hooks.steer, steering, pauseMinutes] {
            if (steer) steer(steering, pauseMinutes);
        };
    };
    std::vector<rt::TrayMenuItem> items{
        {hooks.firstLine ? hooks.firstLine() : nextBreakLine(), false},
        {},
        {"立即休息", armed, steer(Steering::breakNow)},
        {"推迟" + std::to_string(minutes) + "分钟", armed, steer(Steering::postpone)},
        {"跳过下次休息", armed, steer(Steering::skip)},
        {},
        {"暂停 30 分钟", armed, steer(Steering::pause, 30)},
        {"暂停 1 小时", armed, steer(Steering::pause, 60)},
        {"暂停 2 小时", armed, steer(Steering::pause, 120)},
        {},
    };
    if (hooks.openSettings) items.push_back({"设置…", true, hooks.openSettings});
    items.push_back({"退出", true, hooks.quit});
    return items;
}

}  // namespace reminder
