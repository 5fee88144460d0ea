// A held break's watch: the presentation's, the call's and the
// do-not-disturb's side by side, and the bound on the wait. The
// presentation's and the call's watches tell once, when theirs is over;
// while another still holds, a new one may begin, so each end is checked
// against the presentation and the call of that moment. A full-screen
// window that never leaves, a do-not-disturb left on or a microphone never
// let go would hold the break for ever: past the bound it opens anyway.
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

// Something that is on until its watch tells it is over: a presentation,
// a call.
struct Ending {
    std::function<bool()> on;
    std::function<std::unique_ptr<platform::Watch>(std::function<void()>)> watch;
    std::unique_ptr<platform::Watch> current;
    bool over = true;

    bool onNow() const { return on && on(); }
};

class HoldWatch final : public QObject, public platform::Watch {
public:
    HoldWatch(HoldSources sources, std::function<void()> ended)
        : m_sources(std::move(sources)),
          m_ended(std::move(ended)),
          m_endings{Ending{m_sources.presenting, m_sources.watchPresenting, {}},
                    Ending{m_sources.inCall, m_sources.watchCallEnds, {}}} {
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
        for (Ending& ending : m_endings) watchEnding(ending, ending.onNow());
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

    bool inCall() const { return !m_done && !m_endings[1].over; }

private:
    void watchEnding(Ending& ending, bool on) {
        ending.current.reset();
        ending.over = !(on && ending.watch);
        if (ending.over) return;
        ending.current = ending.watch([this, &ending] {
            ending.over = true;
            check();
        });
        if (!ending.current) ending.over = true;
    }

    void check() {
        if (!m_started || m_done || m_quietOn) return;
        for (const Ending& ending : m_endings)
            if (!ending.over) return;
        // A presentation or a call begun while something else held: watched
        // afresh, from the loop (the watch that told may be calling).
        bool again = false;
        for (Ending& ending : m_endings)
            if (ending.onNow()) {
                again = true;
                QTimer::singleShot(0, this, [this, &ending] {
                    watchEnding(ending, ending.onNow());
                    check();
                });
            }
        if (!again) finish();
    }

    void finish() {
        if (m_done) return;
        m_done = true;
        if (m_limit) m_limit->disarm();
        m_ended();
    }

    HoldSources m_sources;
    std::function<void()> m_ended;
    Ending m_endings[2];  // the presentation, the call
    std::unique_ptr<platform::Watch> m_quiet;
    std::unique_ptr<rt::TickSource> m_limit;
    Millis m_began = 0;
    bool m_started = false, m_quietOn = false, m_done = false;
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

HeldBy heldBy() {
    for (const HoldWatch* hold : liveHolds())
        if (hold->inCall()) return HeldBy::call;
    return HeldBy::presentation;
}

HoldSources desktopHoldSources() {
    return {.presenting = platform::presenting,
            .watchPresenting = platform::watchPresentingEnds,
            .doNotDisturb = platform::doNotDisturb,
            .watchDoNotDisturb = platform::watchDoNotDisturb,
            .inCall = platform::inCall,
            .watchCallEnds = platform::watchCallEnds,
            .now = rt::now,
            .makeTimer = rt::makeTimer};
}

bool mustHold(const HoldSources& sources) {
    return (sources.presenting && sources.presenting()) || (sources.doNotDisturb && sources.doNotDisturb()) ||
           (sources.inCall && sources.inCall());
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
