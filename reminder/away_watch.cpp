// The stretch away from its sources, and the end of a sleep that the login
// service never announced, read from the clocks.
#include "away_watch.h"

#include <algorithm>

namespace reminder::detail {

AwayWatch::AwayWatch(Millis threshold, std::function<void(Millis)> onBackFromBreak, Clocks clocks)
    : m_threshold(threshold), m_onBack(std::move(onBackFromBreak)), m_clocks(std::move(clocks)) {}

bool& AwayWatch::flag(Source source) {
    switch (source) {
        case Source::idle:
            return m_idle;
        case Source::lock:
            return m_locked;
        case Source::sleep:
            break;
    }
    return m_asleep;
}

void AwayWatch::set(Source source, bool on, Millis now) {
    // Input after a sleep the clocks show: the machine is awake and the
    // person at it, whatever the login service says. Input before the
    // sleep (between the signal and the suspend) is not: the sleep comes.
    if (source == Source::idle && !on && m_asleep && m_sleepCheck && slept() >= kShownSleep) {
        m_asleep = false;
        m_sleepCheck->disarm();
    }
    bool& state = flag(source);
    if (state == on) return;
    const bool wasAway = away();
    const Millis began = source == Source::idle ? now - m_threshold : now;
    state = on;
    if (source == Source::sleep) {
        if (on)
            sleepSignalled(now);
        else if (m_sleepCheck)
            m_sleepCheck->disarm();
    }
    if (on) {
        m_since = wasAway ? std::min(m_since, began) : began;
        return;
    }
    // Back only once every source is off: a lock screen takes input too.
    if (!away() && now - m_since >= m_threshold && m_onBack) m_onBack(now - m_since);
}

void AwayWatch::sleepSignalled(Millis now) {
    if (!m_clocks.waking || !m_clocks.running || !m_clocks.makeTimer) return;
    m_signalled = now;
    m_signalledRunning = m_clocks.running();
    m_apart = m_clocks.waking() - m_signalledRunning;
    // Made at the first sleep: the runtime's clock may not exist yet when
    // the watch is.
    if (!m_sleepCheck) m_sleepCheck = m_clocks.makeTimer([this] { checkSleep(); });
    // Only while the signal holds: nothing wakes the program otherwise.
    m_sleepCheck->arm(static_cast<int>(kSleepCheck));
}

AwayWatch::Millis AwayWatch::slept() const { return m_clocks.waking() - m_clocks.running() - m_apart; }

void AwayWatch::checkSleep() {
    // The timer runs only while the machine is awake: after a sleep the
    // clocks show, this is the resume, told at most one check late.
    const Millis sleptFor = slept();
    if (sleptFor >= kShownSleep) {
        set(Source::sleep, false, m_clocks.waking());
        return;
    }
    // No sleep came: the signal alone was no time away.
    if (m_clocks.running() - m_signalledRunning >= kNoSleepAfter) set(Source::sleep, false, m_signalled + sleptFor);
}

}  // namespace reminder::detail
