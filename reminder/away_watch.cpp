#include "away_watch.h"

#include <algorithm>

namespace reminder::detail {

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
    bool& state = flag(source);
    if (state == on) return;
    const bool wasAway = away();
    const Millis began = source == Source::idle ? now - m_threshold : now;
    state = on;
    if (on) {
        m_since = wasAway ? std::min(m_since, began) : began;
        return;
    }
    // Back only once every source is off: a lock screen takes input too.
    if (!away() && now - m_since >= m_threshold && m_onBack) m_onBack();
}

}  // namespace reminder::detail
