// Every steering verb on the reminder's state object. The refusals and the
// lines of what was done are said here once, for every road in.
#include "steering.h"

#include <optional>

#include "around_breaks.h"
#include "status_line.h"

namespace reminder {
namespace {

constexpr Millis kMinute = 60'000;

bool armed(const Reminder* reminder) { return reminder && reminder->state() == Reminder::State::armed; }

std::string status() { return statusWords(outlookOf(current())); }

// Why there is no coming break to put off or skip.
Steered noComingBreak(const char* what) {
    return {false, "the reminder is " + status() + ": there is no break to " + what};
}

// Under strict a break is never skipped, and put off only so often in a
// row: why not now, or nothing where strict allows it.
std::optional<std::string> strictRefusal(Steering steering, const Reminder& reminder) {
    const Schedule& schedule = launch().schedule;
    if (!schedule.strict) return std::nullopt;
    if (steering == Steering::skip) return "strict mode is on: a break cannot be skipped";
    if (steering != Steering::postpone || reminder.postponesInRow() < schedule.strictPostpones) return std::nullopt;
    if (schedule.strictPostpones == 0) return "strict mode is on: a break cannot be postponed";
    const int times = schedule.strictPostpones;
    return "strict mode is on: this break has been postponed " + std::to_string(times) +
           (times == 1 ? " time" : " times") + " in a row, as often as strict_postpones allows";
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
    return {true, std::string(steering == Steering::postpone ? "short break postponed; " : "short break skipped; ") +
                      status()};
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
            if (!armed(reminder)) return noComingBreak("postpone");
            if (auto refusal = strictRefusal(steering, *reminder)) return {false, *refusal};
            if (steersShortBreak()) return steerShortBreak(reminder, steering);
            // From now, for a break that is up: it closes and comes back.
            reminder->postpone(launch().schedule.postponeMinutes * kMinute);
            if (breakIsUp()) closeBreak();
            return {true, status()};
        case Steering::skip:
            if (!armed(reminder)) return noComingBreak("skip");
            if (auto refusal = strictRefusal(steering, *reminder)) return {false, *refusal};
            if (steersShortBreak()) return steerShortBreak(reminder, steering);
            // A break that is up is the one skipped; the next keeps its time.
            if (breakIsUp()) {
                reminder->breakEnded();
                closeBreak();
            } else
                reminder->skip();
            return {true, "skipped; " + status()};
        case Steering::breakNow:
            if (!reminder) return {false, "the reminder is stopped: there is no window to take a break in"};
            if (breakIsUp()) return {true, "a break is up already"};
            reminder->breakNow();
            return {true, "a break opens now"};
        case Steering::pause:
            if (!canSteer(steering)) return {false, "the reminder is stopped: there is nothing to pause"};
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
    if (!reminder || !reminder->resume()) return {false, "the reminder is " + status() + ": there is no pause to end"};
    return {true, status()};
}

}  // namespace reminder
