// One break from its due moment to its row: the first word about it (a
// postpone, a hold, the window shown) fixes the moment it was due, and the
// row is written once it is over.
#include "break_history.h"

#include <cstdio>
#include <utility>

#include "hooks.h"
#include "platform/paths.h"
#include "status_line.h"

namespace reminder::detail {
namespace {

constexpr Millis kSecond = 1000, kMinute = 60'000;

int seconds(Millis length) { return static_cast<int>((length + kSecond / 2) / kSecond); }

}  // namespace

BreakHistory::Pending& BreakHistory::pending(Millis due) {
    if (!m_pending) {
        m_pending.emplace();
        m_pending->due = due;
    }
    return *m_pending;
}

void BreakHistory::endHold() {
    if (!m_pending || !m_pending->heldSince) return;
    m_pending->heldFor += m_hooks.now() - *m_pending->heldSince;
    m_pending->heldSince.reset();
}

void BreakHistory::told(Reminder::Hooks::Told what, Millis due) {
    using Told = Reminder::Hooks::Told;
    switch (what) {
        case Told::postponed: {
            endHold();
            Pending& p = pending(due);
            ++p.postponed;
            p.postponedWhileUp = p.shownAt.has_value();
            return;
        }
        case Told::skipped:
            endHold();
            pending(due);
            finish(BreakRow::Outcome::skipped, 0);
            return;
        case Told::held: {
            Pending& p = pending(due);
            if (!p.heldSince) p.heldSince = m_hooks.now();
            if (p.heldBy.empty() && m_hooks.holdCause) p.heldBy = m_hooks.holdCause();
            return;
        }
        case Told::reset:
            // A break that is up stays up, and is written when it goes.
            if (m_pending && !m_pending->shownAt) m_pending.reset();
            return;
    }
}

void BreakHistory::shown() {
    endHold();
    pending(m_hooks.now()).shownAt = m_hooks.now();
}

void BreakHistory::gone(rt::Closed why) {
    if (!m_pending || !m_pending->shownAt) return;
    const int up = seconds(m_hooks.now() - *m_pending->shownAt);
    m_pending->shownAt.reset();
    m_lastBreakGone = m_hooks.now();
    switch (why) {
        case rt::Closed::byProgram:
            finish(BreakRow::Outcome::taken, up);
            return;
        case rt::Closed::bySteering:
            // Postponed: the same break comes back later.
            if (std::exchange(m_pending->postponedWhileUp, false)) return;
            finish(BreakRow::Outcome::skipped, up);
            return;
        case rt::Closed::byPerson:
        case rt::Closed::atShutDown:
            break;
    }
    finish(BreakRow::Outcome::endedEarly, up);
}

void BreakHistory::backFromAway(Millis awayFor) {
    // The stretch away was the break: it was due when the stretch began,
    // unless one put off or held before had its moment already.
    const Millis began = m_hooks.now() - awayFor;
    // Away during a break (the person rested as asked): that break's row
    // says so already.
    if ((m_pending && m_pending->shownAt) || (m_lastBreakGone && *m_lastBreakGone > began)) return;
    endHold();
    pending(began);
    finish(BreakRow::Outcome::away, seconds(awayFor));
}

void BreakHistory::finish(BreakRow::Outcome outcome, int seconds) {
    const Pending p = *std::exchange(m_pending, std::nullopt);
    if (!m_hooks.write) return;
    m_hooks.write({.due = m_hooks.isoTime(p.due),
                   .outcome = outcome,
                   .seconds = seconds,
                   .postponed = p.postponed,
                   .heldMinutes = static_cast<int>((p.heldFor + kMinute / 2) / kMinute),
                   .heldBy = p.heldBy});
}

namespace {

bool g_kept = false;

void writeRow(const BreakRow& row) {
    if (!g_kept) return;
    if (const std::string error = appendHistory(platform::historyFile(), row); !error.empty())
        std::fprintf(stderr, "pauzio: %s\n", error.c_str());
}

}  // namespace

BreakHistory& programHistory() {
    static BreakHistory history({
        .now = rt::now,
        .isoTime = [](Millis at) { return localIsoTime(wallTime(at)); },
        .holdCause = nullptr,
        .write = writeRow,
    });
    return history;
}

void keepHistory(bool on) {
    if (on && !g_kept) {
        const std::string before = yearBefore(localDate(std::chrono::system_clock::now()));
        if (const std::string error = trimHistory(platform::historyFile(), before); !error.empty())
            std::fprintf(stderr, "pauzio: %s\n", error.c_str());
    }
    g_kept = on;
}

}  // namespace reminder::detail
