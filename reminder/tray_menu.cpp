#include "tray_menu.h"

#include <QTime>

#include "around_breaks.h"
#include "launch.h"
#include "reminder.h"

namespace reminder {
namespace {

// A moment on the runtime's clock as the wall clock will show it.
std::string wallClock(Millis at) {
    const QTime time = QTime::currentTime().addMSecs(static_cast<int>(at - rt::now()));
    return time.toString(QStringLiteral("HH:mm")).toStdString();
}

std::function<void()> onReminder(std::function<void(Reminder&)> act) {
    return [act = std::move(act)] {
        if (Reminder* reminder = current()) act(*reminder);
    };
}

}  // namespace

std::string nextBreakLine() {
    const Reminder* reminder = current();
    if (!reminder) return "提醒未开始";
    if (const auto until = reminder->pausedUntil()) return "暂停至 " + wallClock(*until);
    if (const auto next = reminder->nextBreak()) return "下次休息 " + wallClock(*next);
    return "提醒未开始";
}

std::vector<rt::TrayMenuItem> trayMenu(const TrayMenuHooks& hooks) {
    const Reminder* reminder = current();
    const bool armed = reminder && reminder->state() == Reminder::State::armed;
    const int minutes = launch().schedule.postponeMinutes;
    constexpr Millis kMinute = 60'000;
    std::vector<rt::TrayMenuItem> items{
        {nextBreakLine(), false},
        {},
        {"立即休息", armed, onReminder([](Reminder& r) { r.breakNow(); })},
        {"推迟" + std::to_string(minutes) + "分钟", armed,
         onReminder([minutes](Reminder& r) { r.postpone(minutes * kMinute); })},
        {"跳过下次休息", armed, onReminder([](Reminder& r) { r.skip(); })},
        {},
        {"暂停 30 分钟", armed, onReminder([](Reminder& r) { r.pause(30 * kMinute); })},
        {"暂停 1 小时", armed, onReminder([](Reminder& r) { r.pause(60 * kMinute); })},
        {"暂停 2 小时", armed, onReminder([](Reminder& r) { r.pause(120 * kMinute); })},
        {},
    };
    if (hooks.openSettings) items.push_back({"设置…", true, hooks.openSettings});
    items.push_back({"退出", true, hooks.quit});
    return items;
}

}  // namespace reminder
