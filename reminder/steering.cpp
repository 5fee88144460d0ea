// Every steering verb on the reminder's state object. The refusals and the
// lines of what was done are said here once, for every road in.
#include "steering.h"

#include <optional>

#include "around_breaks.h"
#include "status_line.h"
#include "texts.h"

namespace reminder {
namespace {

constexpr Millis kMinute = 60'000;

bool armed(const Reminder* reminder) { return reminder && reminder->state() == Reminder::State::armed; }

std::string status() { return statusWords(outlookOf(current())); }

// Why there is no coming break to put off or skip; `why` has the status as %1.
Steered noComingBreak(const char* why) { return {false, filled(translate("Steering", why), {status()})}; }

// Under strict a break is never skipped, and put off only so often in a
// row: why not now, or nothing where strict allows it.
std::optional<std::string> strictRefusal(Steering steering, const Reminder& reminder) {
    const Schedule& schedule = launch().schedule;
    if (!schedule.strict) return std::nullopt;
    if (steering == Steering::skip) return translate("Steering", "strict mode is on: a break cannot be skipped");
    if (steering != Steering::postpone || reminder.postponesInRow() < schedule.strictPostpones) return std::nullopt;
    if (schedule.strictPostpones == 0) return translate("Steering", "strict mode is on: a break cannot be postponed");
    return translate("Steering",
                     "strict mode is on: this break has been postponed %n time(s) in a row, as often as "
                     "strict_postpones allows",
                     nullptr, schedule.strictPostpones);
}

// Postpone and skip of a short break: the one up closes (and a postponed
// one comes back later), the next one keeps its place on the grid.
Steered steerShortBreak(Reminder* reminder, Steering steering) {
    const bool up = shortBreakIsUp();
    if (steering == Steering::postpone)
        reminder->postponeShort(launch().schedule.postponeMinutes * kMinute);
    else if (!up)
        reminder->skipShort();
    if (up) closeShortBreak();
    return {true, filled(steering == Steering::postpone ? translate("Steering", "short break postponed; %1")
                                                        : translate("Steering", "short break skipped; %1"),
                         {status()})};
}

}  // namespace

bool steersShortBreak() {
    const Reminder* reminder = current();
    if (!armed(reminder) || breakIsUp()) return false;
    return shortBreakIsUp() || reminder->shortComesFirst();
}

bool canSteer(Steering steering) {
    const Reminder* reminder = current();
    switch (steering) {
        case Steering::postpone:
        case Steering::skip:
            return armed(reminder) && !strictRefusal(steering, *reminder);
        case Steering::breakNow:
            return reminder && !breakIsUp();
        case Steering::pause:
            return reminder && reminder->state() != Reminder::State::stopped;
        case Steering::status:
        case Steering::none:
            break;
    }
    return true;
}

bool canResume() {
    const Reminder* reminder = current();
    return reminder && reminder->state() == Reminder::State::paused;
}

Steered steer(Steering steering, int pauseMinutes) {
    Reminder* reminder = current();
    switch (steering) {
        case Steering::postpone:
            if (!armed(reminder))
                return noComingBreak(PAUZIO_TEXT("Steering", "the reminder is %1: there is no break to postpone"));
            if (auto refusal = strictRefusal(steering, *reminder)) return {false, *refusal};
            if (steersShortBreak()) return steerShortBreak(reminder, steering);
            // From now, for a break that is up: it closes and comes back.
            reminder->postpone(launch().schedule.postponeMinutes * kMinute);
            if (breakIsUp()) closeBreak();
            return {true, status()};
        case Steering::skip:
            if (!armed(reminder))
                return noComingBreak(PAUZIO_TEXT("Steering", "the reminder is %1: there is no break to skip"));
            if (auto refusal = strictRefusal(steering, *reminder)) return {false, *refusal};
            if (steersShortBreak()) return steerShortBreak(reminder, steering);
            // A break that is up is the one skipped; the next keeps its time.
            if (breakIsUp()) {
                reminder->breakEnded();
                closeBreak();
            } else
                reminder->skip();
            return {true, filled(translate("Steering", "skipped; %1"), {status()})};
        case Steering::breakNow:
            if (!reminder)
                return {false, translate("Steering", "the reminder is stopped: there is no window to take a break in")};
            if (breakIsUp()) return {true, translate("Steering", "a break is up already")};
            reminder->breakNow();
            return {true, translate("Steering", "a break opens now")};
        case Steering::pause:
            if (!canSteer(steering))
                return {false, translate("Steering", "the reminder is stopped: there is nothing to pause")};
            reminder->pause(pauseMinutes * kMinute);
            return {true, status()};
        case Steering::status:
        case Steering::none:
            break;
    }
    return {true, status()};
}

Steered resumeFromPause() {
    Reminder* reminder = current();
    if (!reminder || !reminder->resume())
        return {false, filled(translate("Steering", "the reminder is %1: there is no pause to end"), {status()})};
    return {true, status()};
}

}  // namespace reminder
