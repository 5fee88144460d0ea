#include "countdown.h"

#include "rest_form.h"
#include "runtime.h"

#include <string>

namespace rest {

CountdownState countdown;

void initialiseCountdown() {
    countdown.totalSeconds = kBreakSeconds;
    countdown.hours = countdown.totalSeconds / 3600;
    countdown.minutes = countdown.totalSeconds / 60 - countdown.hours * 60;
    countdown.seconds = countdown.totalSeconds % 60;
    // Starts the ticks; the first comes one interval after the window is up.
    rt::writeInt(countdownTimer, rt::prop::timerInterval, kTickInterval);
    countdown.prefix = kCountdownPrefix;
}

void countdownTick() {
    if (countdown.seconds != 0) {
        --countdown.seconds;
    } else if (countdown.minutes == 0) {
        // 0:00:00 has been shown for one tick: the break is over. The label
        // keeps its last text.
        rt::destroy(kWindowId);
        return;
    } else {
        countdown.seconds = 59;
        --countdown.minutes;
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
