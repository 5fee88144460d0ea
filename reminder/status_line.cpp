// The reminder's state in words, and monotonic times turned into the local
// time of day.
#include "status_line.h"

#include <ctime>
#include <utility>

#include "hold_watch.h"
#include "status_fields.h"
#include "texts.h"

namespace reminder {
namespace {

WallClock& wallClock() {
    static WallClock clock;
    return clock;
}

std::string at(const Outlook& outlook) { return outlook.at ? timeOfDay(*outlook.at) : std::string(); }

std::string shortClause(const Outlook& outlook, const std::string& words) {
    return outlook.shortAt ? words + timeOfDay(*outlook.shortAt) : std::string();
}

std::string longLine(const Outlook& outlook);

}  // namespace

Outlook outlookOf(const Reminder* reminder) {
    using Kind = Outlook::Kind;
    if (!reminder) return {};
    switch (reminder->state()) {
        case Reminder::State::stopped:
            return {};
        case Reminder::State::paused:
            return {Kind::paused, reminder->pausedUntil()};
        case Reminder::State::armed:
            break;
    }
    const auto shortAt = reminder->shortComesFirst() ? reminder->nextShortBreak() : std::nullopt;
    switch (reminder->why()) {
        case Reminder::Why::held:
            return {Kind::held, std::nullopt,
                    detail::heldBy() == detail::HeldBy::call ? Outlook::Holder::call : Outlook::Holder::presentation};
        case Reminder::Why::postponed:
            return {Kind::postponed, reminder->nextBreak(), Outlook::Holder::presentation, shortAt};
        case Reminder::Why::grid:
            break;
    }
    return {Kind::armed, reminder->nextBreak(), Outlook::Holder::presentation, shortAt};
}

std::string outlookLine(const Outlook& outlook) {
    return longLine(outlook) + shortClause(outlook, translate("Outlook", "；短休息 "));
}

// One road for the words and the script's fields.
std::string statusWords(const Outlook& outlook) { return statusWordsOf(statusFields(outlook)); }

namespace {

std::string longLine(const Outlook& outlook) {
    switch (outlook.kind) {
        case Outlook::Kind::armed:
            return filled(translate("Outlook", "下次休息 %1"), {at(outlook)});
        case Outlook::Kind::postponed:
            return filled(translate("Outlook", "推迟到 %1"), {at(outlook)});
        case Outlook::Kind::held:
            return outlook.holder == Outlook::Holder::call ? translate("Outlook", "通话结束后开始休息")
                                                           : translate("Outlook", "演示结束后开始休息");
        case Outlook::Kind::paused:
            return filled(translate("Outlook", "暂停至 %1"), {at(outlook)});
        case Outlook::Kind::stopped:
            break;
    }
    return translate("Outlook", "提醒未开始");
}

}  // namespace

std::string timeOfDay(Millis at) {
    using namespace std::chrono;
    const auto wall = wallTime(at) + seconds(30);
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(wall));
    char text[8] = "";
    if (const std::tm* local = std::localtime(&seconds)) std::strftime(text, sizeof text, "%H:%M", local);
    return text;
}

std::chrono::system_clock::time_point wallTime(Millis at) {
    using namespace std::chrono;
    return wallClock() ? wallClock()(at) : system_clock::now() + milliseconds(at - rt::now());
}

void setWallClock(WallClock clock) { wallClock() = std::move(clock); }

}  // namespace reminder
