// Whether the person is away: idle past the threshold, the session locked,
// or the machine asleep. A stretch away of at least the threshold counts as
// a break; its end is told once the person is back.
//
// The sleep is told by the login service, before it and after it, and the
// word after it can be lost (the service restarted, a resume it never
// announced). So the watch also reads the machine's two clocks while the
// sleep signal holds: one that runs on in sleep (the waking clock) and one
// that stops (the running clock, which the timers follow). A sleep that
// really happened shows as the first gaining on the second; the running
// clock moving at all shows the machine is awake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "hooks.h"

namespace reminder::detail {

class AwayWatch {
public:
    using Millis = std::int64_t;
    enum class Source { idle, lock, sleep };

    struct Clocks {
        std::function<Millis()> waking;
        std::function<Millis()> running;
        // A periodic timer on the running clock.
        std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)> makeTimer;
    };

    // How often the clocks are compared while the sleep signal holds, in
    // running time: the lateness of a resume nobody announced.
    static constexpr Millis kSleepCheck = 5'000;
    // The waking clock this far ahead of the running one: a sleep.
    static constexpr Millis kShownSleep = 1'000;
    // Running time after the sleep signal with no sleep shown: none came.
    // Longer than a login service waits before it suspends (5 s by
    // default), shorter than the shortest away threshold (1 min), so a
    // signal alone never makes a break be missed.
    static constexpr Millis kNoSleepAfter = 45'000;

    // Without clocks a sleep lasts from signal to signal. The person back
    // is told with how long the stretch away lasted.
    AwayWatch(Millis threshold, std::function<void(Millis awayFor)> onBackFromBreak, Clocks clocks = {});

    // A source turned on or off at `now` (on the waking clock). Idle turns
    // on once the threshold is crossed, so the stretch began a threshold
    // earlier.
    void set(Source source, bool on, Millis now);

    // Away now, and for at least the threshold already: a break that comes
    // now would find nobody there.
    bool awayLongEnough(Millis now) const { return away() && now - m_since >= m_threshold; }

private:
    bool away() const { return m_idle || m_locked || m_asleep; }
    bool& flag(Source source);
    void sleepSignalled(Millis now);
    Millis slept() const;
    void checkSleep();

    Millis m_threshold;
    std::function<void(Millis)> m_onBack;
    Clocks m_clocks;
    bool m_idle = false, m_locked = false, m_asleep = false;
    Millis m_since = 0;
    // Since the sleep signal: its moment on the waking clock, on the
    // running clock, and how far apart the two were then.
    Millis m_signalled = 0, m_signalledRunning = 0, m_apart = 0;
    std::unique_ptr<rt::TickSource> m_sleepCheck;
};

}  // namespace reminder::detail
