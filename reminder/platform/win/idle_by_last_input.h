// Idle time where the system keeps only the moment of the last input and
// tells of no crossing (Windows' GetLastInputInfo). One single-shot timer
// waits for the moment the idle time could first reach the threshold,
// counted from the last input; when it fires early (there was input since),
// it waits again from the newer last input. Once idle, the first input the
// system reports is the return; where it reports none, the age of the last
// input is read every few seconds, and only while idle. Plain C++ on timers
// given to it, so that its decisions are tested on simulated time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "../desktop.h"
#include "hooks.h"

namespace reminder::platform::detail {

class IdleByLastInput final : public Watch {
public:
    using Millis = std::int64_t;

    struct Hooks {
        // Milliseconds since the last input of the session.
        std::function<Millis()> inputAge;
        // Turns the report of the next input on (true) or off; gives false
        // where it cannot be had.
        std::function<bool(bool on)> listen;
        // A timer on the clock the ages move with.
        std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)> makeTimer;
    };

    // The timer fires this much after the crossing it waits for, so that a
    // coarse input clock has crossed too by then and it is not woken twice.
    static constexpr Millis kLate = 50;
    // Idle, with no input reported: how often the age is read (at most half
    // the threshold, so that an input since the last reading always shows
    // as a younger age).
    static constexpr Millis kBackCheck = 2'000;

    // Looks first from the loop: one idle already is told then.
    IdleByLastInput(int thresholdMs, std::function<void(bool idle)> onChange, Hooks hooks);
    ~IdleByLastInput() override;

    // The system reports an input (while the report is on).
    void inputSeen();

private:
    void check();
    void becomeIdle();
    void back(Millis age);
    void waitFor(Millis age);

    Millis m_threshold;
    std::function<void(bool)> m_onChange;
    Hooks m_hooks;
    std::unique_ptr<rt::TickSource> m_timer;
    bool m_idle = false, m_listening = false;
    // Idle without reports: the age at the last reading.
    Millis m_lastAge = 0;
};

}  // namespace reminder::platform::detail
