// How often the stay-in-front watch may put a window back on top: at most
// once per pause. The pause doubles while another window keeps coming back
// above soon after each restack (another program that wants the top too),
// so that two such programs never fight in a loop; after a calm longer than
// the pause it is short again.
#pragma once

#include <algorithm>
#include <chrono>

namespace rt::detail::platform::x11 {

class RestackPacing {
public:
    using Clock = std::chrono::steady_clock;
    using Millis = std::chrono::milliseconds;

    // Bursts of stacking events are looked at once, a little after the first.
    static constexpr Millis kSettle{20};
    static constexpr Millis kShortestPause{250};
    static constexpr Millis kLongestPause{4000};

    // How long after a stacking event, at `now`, to look at the stacking order.
    Millis delayBeforeLook(Clock::time_point now) const {
        const auto sinceRestack = std::chrono::duration_cast<Millis>(now - m_lastRestack);
        return std::max(kSettle, m_pause - sinceRestack);
    }

    // A look found the window covered, and it was put back on top.
    void restacked(Clock::time_point now) {
        const bool soonAgain = m_restackedBefore && now - m_lastRestack < m_pause + 4 * kSettle;
        m_pause = soonAgain ? std::min(m_pause * 2, kLongestPause) : kShortestPause;
        m_lastRestack = now;
        m_restackedBefore = true;
    }

    Millis pause() const { return m_pause; }

private:
    Clock::time_point m_lastRestack{};
    bool m_restackedBefore = false;
    Millis m_pause = kShortestPause;
};

}  // namespace rt::detail::platform::x11
