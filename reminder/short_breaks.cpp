// Short breaks between the long ones: a grid of their own from the long
// grid's origin, with one rule beside it. A short slot comes only while it
// leaves a whole short interval before the next long break (closer, the
// long one comes instead), and opens only when no long break is up or
// waits and someone is there. One timer, armed for the next slot (and a
// moment before it): nothing else wakes between short breaks.
#include <algorithm>
#include <utility>

#include "reminder.h"

namespace reminder {

void Reminder::setShortInterval(Millis interval) {
    // The same again (other settings changed) keeps a postponed one.
    if (std::max<Millis>(0, interval) == m_shortInterval) return;
    m_shortInterval = std::max<Millis>(0, interval);
    planShort();
}

std::optional<Millis> Reminder::nextShortBreak() const {
    if (m_state != State::armed || m_shortInterval <= 0 || !m_shortAt || m_held) return std::nullopt;
    return shortFits(*m_shortAt) ? m_shortAt : std::nullopt;
}

bool Reminder::shortComesFirst() const {
    const auto at = nextShortBreak();
    const auto next = nextBreak();
    return at && next && *at < *next;
}

void Reminder::postponeShort(Millis by) {
    if (m_hooks.shortBreakShown && m_hooks.shortBreakShown())
        planShortAt(m_hooks.now() + by);
    else if (m_shortAt)
        planShortAt(*m_shortAt + by);
}

void Reminder::skipShort() {
    // The one up is closed by the caller; the next one is planned already.
    if (m_hooks.shortBreakShown && m_hooks.shortBreakShown()) return;
    if (m_shortAt) planShortAt(nextShortSlot(*m_shortAt));
}

bool Reminder::shortFits(Millis at) const {
    // The long grid's own moments are never a short one's, even when the
    // long break there is skipped or its tick has not run yet.
    if (m_interval > 0 && (at - m_origin) % m_interval == 0) return false;
    const auto next = nextBreak();
    return !next || *next - at >= m_shortInterval;
}

Millis Reminder::nextShortSlot(Millis after) const {
    const Millis since = after - m_origin;
    return m_origin + (since / m_shortInterval + 1) * m_shortInterval;
}

void Reminder::planShort() {
    if (m_state != State::armed || m_shortInterval <= 0) {
        m_short->disarm();
        m_shortAt.reset();
        m_shortEarly = false;
        return;
    }
    planShortAt(nextShortSlot(m_hooks.now()));
}

void Reminder::planShortAt(Millis at) {
    // Past the long grid's own moments, to the short one after.
    if (m_interval > 0 && m_shortInterval > 0)
        while ((at - m_origin) % m_interval == 0) at += m_shortInterval;
    // One that does not fit waits for the long break, which plans again.
    if (m_state != State::armed || m_shortInterval <= 0 || !shortFits(at)) {
        m_short->disarm();
        m_shortAt.reset();
        m_shortEarly = false;
        return;
    }
    m_shortAt = at;
    // Two steps, as for the long break: a timer of seconds comes closer to
    // its moment than one of many minutes, and the window is ready then.
    const Millis lead = std::min<Millis>(2000, m_shortInterval / 4);
    m_shortEarly = at - lead > m_hooks.now();
    armOnce(*m_short, m_shortEarly ? at - lead : at);
}

void Reminder::shortDue() {
    m_short->disarm();
    if (std::exchange(m_shortEarly, false) && m_shortAt) {
        if (m_hooks.prepareShortBreak) m_hooks.prepareShortBreak();
        armOnce(*m_short, *m_shortAt);
        return;
    }
    // Its slot decides, not the moment the timer came (a few milliseconds
    // late on a busy machine). The next one first: a short break, like a
    // long one, may keep the loop busy while it is up.
    const Millis slot = m_shortAt.value_or(m_hooks.now());
    const bool fits = m_shortAt && shortFits(slot);
    planShortAt(nextShortSlot(std::max(slot, m_hooks.now())));
    if (!fits || m_held || m_hooks.breakShown() || m_hooks.awayLongEnough()) return;
    // Where a long break would wait (a presentation, do-not-disturb), a
    // short one does not come at all.
    if (m_hooks.mustWait && m_hooks.mustWait()) return;
    if (m_hooks.shortBreakShown && m_hooks.shortBreakShown()) return;
    // Strict mode, when it comes, decides here whether the short break may
    // be ended early, as for the long one.
    if (m_hooks.openShortBreak) m_hooks.openShortBreak();
}

}  // namespace reminder
