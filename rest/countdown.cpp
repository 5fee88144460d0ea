#include "countdown.h"

#include <string>

#include "launch.h"
#include "rest_form.h"
#include "runtime.h"
#include "schedule_words.h"

namespace rest {

CountdownState countdown;

namespace {
std::string g_prefix;  // the text countdown.prefix refers to
}

void initialiseCountdown() {
    const reminder::Schedule& schedule = reminder::launch().schedule;
    countdown.totalSeconds = schedule.breakMinutes * 60;
    countdown.hours = countdown.totalSeconds / 3600;
    countdown.minutes = countdown.totalSeconds / 60 - countdown.hours * 60;
    countdown.seconds = countdown.totalSeconds % 60;
    // Starts the ticks; the first comes one interval after the window is up.
    rt::writeInt(countdownTimer, rt::prop::timerInterval, kTickInterval);
    g_prefix = countdownPrefix(schedule);
    countdown.prefix = g_prefix;
}

void countdownTick() {
    if (countdown.seconds != 0) {
        --countdown.seconds;
    } else if (countdown.minutes != 0) {
        countdown.seconds = 59;
        --countdown.minutes;
    } else if (countdown.hours != 0) {
        // A 60-minute break starts at 1:00:00 and borrows the hour once.
        countdown.seconds = 59;
        countdown.minutes = 59;
        --countdown.hours;
    } else {
        // 0:00:00 has been shown for one tick: the break is over. The label
        // keeps its last text.
        rt::destroy(kWindowId);
        return;
    }
    rt::writeText(countdownLabel, rt::prop::labelCaption, countdownText(countdown));
}

std::string countdownText(const CountdownState& state) {
    std::string text(state.prefix);
    text += std::to_string(state.hours);
    text += state.minutes < 10 ? ":0" : ":";
    text += std::to_string(state.minutes);
    text += state.seconds < 10 ? ":0" : ":";
    text += std::to_string(state.seconds);
    return text;
}

}  // namespace rest
