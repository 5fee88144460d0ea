// A held break's watch: the presentation's and the do-not-disturb's side by
// side, and the bound on the wait. The presentation watch tells once, when
// it is over; while the do-not-disturb still holds, a new presentation may
// begin, so each end is checked against the presentation of that moment.
// A full-screen window that never leaves, or a do-not-disturb left on,
// would hold the break for ever: past the bound it opens anyway.
#include "hold_watch.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "launch.h"

namespace reminder::detail {
namespace {

using Millis = std::int64_t;

int g_limitMinutes = Schedule{}.holdLimitMinutes;
Millis g_minute = 60'000;

class HoldWatch;
// The holds going on, told when the bound changes.
std::set<HoldWatch*>& liveHolds() {
    static std::set<HoldWatch*> holds;
    return holds;
}

class HoldWatch final : public QObject, public platform::Watch {
public:
    HoldWatch(HoldSources sources, std::function<void()> ended)
        : m_sources(std::move(sources)), m_ended(std::move(ended)) {
        liveHolds().insert(this);
        if (m_sources.now && m_sources.makeTimer) {
            m_began = m_sources.now();
            m_limit = m_sources.makeTimer([this] {
                m_limit->disarm();
                finish();
            });
            armLimit();
        }
        if (m_sources.watchDoNotDisturb)
            m_quiet = m_sources.watchDoNotDisturb([this](bool on) {
                m_quietOn = on;
                check();
            });
        watchPresentation();
        // Never ended inside its own making: whatever changed since the
        // break was held is seen from the loop.
        QTimer::singleShot(0, this, [this] {
            m_started = true;
            check();
        });
    }

    ~HoldWatch() override { liveHolds().erase(this); }

    // The bound as it is now, from the hold's start: one already past ends
    // the hold from the loop (a timer of no length), never inside the call.
    void armLimit() {
        if (!m_limit || m_done) return;
        m_limit->disarm();
        if (g_limitMinutes <= 0) return;
        const Millis left = m_began + g_limitMinutes * g_minute - m_sources.now();
        m_limit->arm(static_cast<int>(std::clamp<Millis>(left, 0, std::numeric_limits<int>::max())));
    }

private:
    void watchPresentation() {
        m_presentation.reset();
        m_presentationOver = !(m_sources.presenting && m_sources.presenting() && m_sources.watchPresenting);
        if (m_presentationOver) return;
        m_presentation = m_sources.watchPresenting([this] {
            m_presentationOver = true;
            check();
        });
        if (!m_presentation) m_presentationOver = true;
    }

    void check() {
        if (!m_started || m_done || m_quietOn || !m_presentationOver) return;
        if (m_sources.presenting && m_sources.presenting()) {
            // A presentation begun while the do-not-disturb held: watched
            // afresh, from the loop (the watch that told may be calling).
            QTimer::singleShot(0, this, [this] {
                watchPresentation();
                check();
            });
            return;
        }
        finish();
    }

    void finish() {
        if (m_done) return;
        m_done = true;
        if (m_limit) m_limit->disarm();
        m_ended();
    }

    HoldSources m_sources;
    std::function<void()> m_ended;
    std::unique_ptr<platform::Watch> m_quiet, m_presentation;
    std::unique_ptr<rt::TickSource> m_limit;
    Millis m_began = 0;
    bool m_started = false, m_quietOn = false, m_presentationOver = true, m_done = false;
};

}  // namespace

void setHoldLimit(int minutes) {
    g_limitMinutes = minutes;
    for (HoldWatch* hold : liveHolds()) hold->armLimit();
}

void setHoldMinute(Millis milliseconds) {
    g_minute = milliseconds;
    for (HoldWatch* hold : liveHolds()) hold->armLimit();
}

HoldSources desktopHoldSources() {
    return {.presenting = platform::presenting,
            .watchPresenting = platform::watchPresentingEnds,
            .doNotDisturb = platform::doNotDisturb,
            .watchDoNotDisturb = platform::watchDoNotDisturb,
            .now = rt::now,
            .makeTimer = rt::makeTimer};
}

bool mustHold(const HoldSources& sources) {
    return (sources.presenting && sources.presenting()) || (sources.doNotDisturb && sources.doNotDisturb());
}

const char* holdCause(const HoldSources& sources) {
    if (sources.presenting && sources.presenting()) return "fullscreen";
    if (sources.doNotDisturb && sources.doNotDisturb()) return "do_not_disturb";
    return "";
}

std::unique_ptr<platform::Watch> watchHold(const HoldSources& sources, std::function<void()> ended) {
    return std::make_unique<HoldWatch>(sources, std::move(ended));
}

}  // namespace reminder::detail
