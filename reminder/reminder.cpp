#include "reminder.h"

#include <algorithm>
#include <utility>

namespace reminder {

Reminder::Reminder(Hooks hooks) : m_hooks(std::move(hooks)) {
    m_ticks = m_hooks.makeTicks([this] { gridTick(); });
    m_notice = m_hooks.makeTimer([this] { noticeDue(); });
    m_postponed = m_hooks.makeTimer([this] {
        m_postponed->disarm();
        m_postponedTo.reset();
        open();
    });
    m_resume = m_hooks.makeTimer([this] { resume(); });
    m_short = m_hooks.makeTimer([this] { shortDue(); });
    // A break now, or a held one let go: either way no break waits any more.
    m_now = m_hooks.makeTimer([this] {
        m_now->disarm();
        m_held.reset();
        if (!m_hooks.breakShown()) m_hooks.openBreak();
    });
}

Reminder::~Reminder() { withdraw(); }

void Reminder::arm(int intervalMs) {
    tell(Hooks::Told::reset, m_hooks.now());
    clearSteering();
    m_resume->disarm();
    m_interval = intervalMs;
    m_origin = m_hooks.armedFrom ? m_hooks.armedFrom() : m_hooks.now();
    m_state = State::armed;
    m_ticks->arm(intervalMs);
    armNotice();
    planShort();
    changed();
}

void Reminder::disarm() {
    tell(Hooks::Told::reset, m_hooks.now());
    clearSteering();
    m_resume->disarm();
    m_state = State::stopped;
    m_ticks->disarm();
    m_notice->disarm();
    planShort();
    withdraw();
    changed();
}

void Reminder::restart() {
    if (m_state != State::armed) return;
    tell(Hooks::Told::reset, m_hooks.now());
    clearSteering();
    m_origin = m_hooks.now();
    m_ticks->arm(m_interval);
    armNotice();
    planShort();
    withdraw();
    changed();
}

void Reminder::postpone(Millis by) {
    if (m_state != State::armed) return;
    Millis from = 0;
    if (m_postponedTo)
        from = *m_postponedTo;
    else if (m_hooks.breakShown() || m_held)
        from = m_hooks.now();
    else {
        // The grid's own tick for this break opens nothing.
        from = nextGridTick();
        m_skipNext = true;
    }
    m_held.reset();
    tell(Hooks::Told::postponed, from);
    ++m_postponesInRow;
    m_postponedTo = from + by;
    armOnce(*m_postponed, *m_postponedTo);
    withdraw();
    armNotice();
    planShort();
    changed();
}

void Reminder::skip() {
    if (m_state != State::armed) return;
    // A second skip of the same break skips nothing more.
    if (m_held || m_postponedTo || !m_skipNext) tell(Hooks::Told::skipped, m_held ? m_hooks.now() : *nextBreak());
    m_postponesInRow = 0;
    if (m_held) {
        m_held.reset();
    } else if (m_postponedTo) {
        m_postponed->disarm();
        m_postponedTo.reset();
    } else {
        m_skipNext = true;
    }
    withdraw();
    armNotice();
    planShort();
    changed();
}

void Reminder::breakNow() {
    // From the loop, not from inside the caller's handler.
    armOnce(*m_now, m_hooks.now());
}

bool Reminder::pause(Millis length) {
    if (m_state == State::stopped) return false;
    // Stop disarms the grid, the notice and the steering; a break that is
    // up stays up.
    if (m_state == State::armed) pressStartStop();
    m_state = State::paused;
    m_resumeAt = m_hooks.now() + length;
    armOnce(*m_resume, m_resumeAt);
    planShort();
    changed();
    return true;
}

bool Reminder::resume() {
    m_resume->disarm();
    if (m_state != State::paused) return false;
    m_state = State::stopped;
    // Start arms the grid from now.
    pressStartStop();
    return true;
}

void Reminder::pressStartStop() {
    if (m_hooks.pressStartStop) m_hooks.pressStartStop();
}

void Reminder::letHeldBreakGo() {
    if (m_held) armOnce(*m_now, m_hooks.now());
}

void Reminder::changed() const {
    if (m_hooks.changed) m_hooks.changed();
}

void Reminder::tell(Hooks::Told what, Millis due) {
    if (m_hooks.told) m_hooks.told(what, due);
}

void Reminder::setNoticeSeconds(int seconds) {
    m_noticeSeconds = seconds;
    if (m_state == State::armed) armNotice();
}

std::optional<Millis> Reminder::nextBreak() const {
    if (m_state != State::armed) return std::nullopt;
    // A break put off past the grid's next one is that one: the grid
    // catches up with it first.
    const Millis grid = nextGridTick() + (m_skipNext ? m_interval : 0);
    return m_postponedTo ? std::min(*m_postponedTo, grid) : grid;
}

Reminder::Why Reminder::why() const {
    if (m_held) return Why::held;
    return m_postponedTo && nextBreak() == m_postponedTo ? Why::postponed : Why::grid;
}

std::optional<Millis> Reminder::pausedUntil() const {
    return m_state == State::paused ? std::optional(m_resumeAt) : std::nullopt;
}

Millis Reminder::nextGridTick() const {
    const Millis since = m_hooks.now() - m_origin;
    return m_origin + (since / m_interval + 1) * m_interval;
}

void Reminder::gridTick() {
    if (m_skipNext) {
        m_skipNext = false;
        armNotice();
        planShort();
        changed();
        return;
    }
    // A postponed break that the grid catches up with is this break.
    if (m_postponedTo) {
        m_postponed->disarm();
        m_postponedTo.reset();
    }
    open();
}

void Reminder::open() {
    // Armed before the break: it stays inside its nested loop until it is
    // over.
    armNotice();
    planShort();
    // Nobody there for a while: that is a break already, and the grid
    // starts again once the person is back.
    if (m_hooks.awayLongEnough()) {
        withdraw();
        changed();
        return;
    }
    // Already waiting: the break held into this hour is this hour's break.
    if (m_held) return;
    if (m_hooks.mustWait && m_hooks.mustWait() && m_hooks.watchUntilFree) {
        m_held = m_hooks.watchUntilFree([this] {
            // From the loop: the watch that calls may not end inside its call.
            if (m_held) armOnce(*m_now, m_hooks.now());
        });
        if (m_held) {
            tell(Hooks::Told::held, m_hooks.now());
            if (m_noticeSeconds > 0 && m_hooks.showHeldNotice) {
                m_noticeShown = true;
                m_hooks.showHeldNotice();
            }
            changed();
            return;
        }
    }
    m_hooks.openBreak();
}

void Reminder::armNotice() {
    m_notice->disarm();
    const Millis lead = m_noticeSeconds * Millis{1000};
    if (lead <= 0 || m_state != State::armed || m_interval <= lead) return;
    const auto next = nextBreak();
    if (next && *next - lead > m_hooks.now()) armOnce(*m_notice, *next - lead);
}

void Reminder::noticeDue() {
    m_notice->disarm();
    // Not to nobody, and not over a break that is still up (an interval
    // hardly longer than the notice).
    if (m_hooks.awayLongEnough() || m_hooks.breakShown()) return;
    m_noticeShown = true;
    m_hooks.showNotice(m_noticeSeconds);
}

void Reminder::withdraw() {
    if (!std::exchange(m_noticeShown, false)) return;
    m_hooks.withdrawNotice();
}

void Reminder::armOnce(rt::TickSource& timer, Millis at) {
    timer.arm(static_cast<int>(std::max<Millis>(0, at - m_hooks.now())));
}

void Reminder::clearSteering() {
    m_postponesInRow = 0;
    m_held.reset();
    m_skipNext = false;
    m_postponedTo.reset();
    m_postponed->disarm();
    m_now->disarm();
}

}  // namespace reminder
