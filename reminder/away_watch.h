// Whether the person is away: idle past the threshold, the session locked,
// or the machine asleep. A stretch away of at least the threshold counts as
// a break; its end is told once the person is back.
#pragma once

#include <cstdint>
#include <functional>

namespace reminder::detail {

class AwayWatch {
public:
    using Millis = std::int64_t;
    enum class Source { idle, lock, sleep };

    AwayWatch(Millis threshold, std::function<void()> onBackFromBreak)
        : m_threshold(threshold), m_onBack(std::move(onBackFromBreak)) {}

    // A source turned on or off at `now` (a clock that runs on while the
    // machine sleeps). Idle turns on once the threshold is crossed, so the
    // stretch began a threshold earlier.
    void set(Source source, bool on, Millis now);

    // Away now, and for at least the threshold already: a break that comes
    // now would find nobody there.
    bool awayLongEnough(Millis now) const { return away() && now - m_since >= m_threshold; }

private:
    bool away() const { return m_idle || m_locked || m_asleep; }
    bool& flag(Source source);

    Millis m_threshold;
    std::function<void()> m_onBack;
    bool m_idle = false, m_locked = false, m_asleep = false;
    Millis m_since = 0;
};

}  // namespace reminder::detail
