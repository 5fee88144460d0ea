// A held break's watch: the presentation's and the do-not-disturb's side by
// side. The presentation watch tells once, when it is over; while the
// do-not-disturb still holds, a new presentation may begin, so each end is
// checked against the presentation of that moment.
#include "hold_watch.h"

#include <QObject>
#include <QTimer>
#include <utility>

namespace reminder::detail {
namespace {

class HoldWatch final : public QObject, public platform::Watch {
public:
    HoldWatch(HoldSources sources, std::function<void()> ended)
        : m_sources(std::move(sources)), m_ended(std::move(ended)) {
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
        m_done = true;
        m_ended();
    }

    HoldSources m_sources;
    std::function<void()> m_ended;
    std::unique_ptr<platform::Watch> m_quiet, m_presentation;
    bool m_started = false, m_quietOn = false, m_presentationOver = true, m_done = false;
};

}  // namespace

HoldSources desktopHoldSources() {
    return {.presenting = platform::presenting,
            .watchPresenting = platform::watchPresentingEnds,
            .doNotDisturb = platform::doNotDisturb,
            .watchDoNotDisturb = platform::watchDoNotDisturb};
}

bool mustHold(const HoldSources& sources) {
    return (sources.presenting && sources.presenting()) || (sources.doNotDisturb && sources.doNotDisturb());
}

std::unique_ptr<platform::Watch> watchHold(const HoldSources& sources, std::function<void()> ended) {
    return std::make_unique<HoldWatch>(sources, std::move(ended));
}

}  // namespace reminder::detail
