// A call seen through the sound server (PulseAudio, or PipeWire speaking
// its protocol): some program records from a source that is not the
// monitor of an output (those only echo what is played). A paused
// (corked) recording records nothing. The question when a break falls due
// is asked on a connection of its own, answered within a bound; the watch
// then follows the server's events on Qt's loop until no recording is left.
// Without libpulse no call is seen.
#include <sys/time.h>

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "../desktop.h"
#include "pulse_library.h"
#include "pulse_qt_loop.h"

namespace reminder::platform {
namespace {

// Only once the library is open.
const PulseLibrary& pa() { return *pulseLibrary(); }

// What the server says about recordings: told(true or false) after each
// look, told(nullopt) once it cannot be reached or is gone. With follow,
// it looks again at each change of the sources or the recordings.
class Probe {
public:
    using Told = std::function<void(std::optional<bool> recording)>;

    Probe(pa_mainloop_api* api, bool follow, Told told) : m_follow(follow), m_told(std::move(told)) {
        m_context = pa().contextNew(api, "Pauzio");
        if (!m_context) return;
        pa().onState(m_context, onState, this);
        if (pa().connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) gone();
    }

    ~Probe() {
        if (!m_context) return;
        pa().onState(m_context, nullptr, nullptr);
        pa().onEvent(m_context, nullptr, nullptr);
        pa().disconnect(m_context);
        pa().contextUnref(m_context);
    }

    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // False: no context could be made at all.
    bool made() const { return m_context != nullptr; }

private:
    static void onState(pa_context* context, void* self) {
        auto* probe = static_cast<Probe*>(self);
        switch (pa().state(context)) {
            case PA_CONTEXT_READY:
                if (probe->m_follow) {
                    pa().onEvent(context, onEvent, self);
                    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                                          PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
                    if (pa_operation* op = pa().subscribe(context, mask, nullptr, nullptr)) pa().operationUnref(op);
                }
                probe->look();
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                probe->gone();
                break;
            default:
                break;
        }
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* self) {
        static_cast<Probe*>(self)->look();
    }

    // The sources first, for which are monitors; then the recordings.
    void look() {
        if (m_looking) {
            m_again = true;
            return;
        }
        m_looking = true;
        m_monitors.clear();
        m_recording = false;
        pa_operation* op = pa().sources(m_context, onSource, this);
        if (!op) return gone();
        pa().operationUnref(op);
    }

    static void onSource(pa_context* context, const pa_source_info* info, int eol, void* self) {
        auto* probe = static_cast<Probe*>(self);
        if (eol < 0) return probe->gone();
        if (eol == 0) {
            if (info->monitor_of_sink != PA_INVALID_INDEX) probe->m_monitors.insert(info->index);
            return;
        }
        pa_operation* op = pa().recordings(context, onRecording, self);
        if (!op) return probe->gone();
        pa().operationUnref(op);
    }

    static void onRecording(pa_context*, const pa_source_output_info* info, int eol, void* self) {
        auto* probe = static_cast<Probe*>(self);
        if (eol < 0) return probe->gone();
        if (eol == 0) {
            if (!info->corked && !probe->m_monitors.contains(info->source)) probe->m_recording = true;
            return;
        }
        probe->m_looking = false;
        if (std::exchange(probe->m_again, false)) return probe->look();
        probe->m_told(probe->m_recording);
    }

    void gone() {
        if (std::exchange(m_gone, true)) return;
        m_told(std::nullopt);
    }

    pa_context* m_context = nullptr;
    bool m_follow;
    Told m_told;
    std::set<std::uint32_t> m_monitors;
    bool m_looking = false, m_again = false, m_recording = false, m_gone = false;
};

constexpr int kAnswerWithinMs = 1500;

// Told once, from the loop, when no recording is left or the server is
// gone: nothing to wait for then.
class CallWatch final : public QObject, public Watch {
public:
    explicit CallWatch(std::function<void()> ended)
        : m_ended(std::move(ended)), m_probe(m_loop.api(), true, [this](std::optional<bool> recording) {
              if (!recording.value_or(false)) over();
          }) {
        if (!m_probe.made()) over();
    }

private:
    void over() {
        if (std::exchange(m_over, true)) return;
        QTimer::singleShot(0, this, [this] { m_ended(); });
    }

    std::function<void()> m_ended;
    bool m_over = false;
    PulseQtLoop m_loop;  // outlives the probe's context
    Probe m_probe;
};

}  // namespace

bool inCall() {
    if (!pulseLibrary()) return false;
    pa_mainloop* loop = pa().loopNew();
    if (!loop) return false;
    pa_mainloop_api* api = pa().loopApi(loop);
    std::optional<bool> answer;
    bool done = false;
    {
        Probe probe(api, false, [&](std::optional<bool> recording) {
            answer = recording;
            done = true;
        });
        done = done || !probe.made();
        // A server that does not answer in time holds nothing.
        timeval due{};
        gettimeofday(&due, nullptr);
        due.tv_usec += kAnswerWithinMs * 1000;
        due.tv_sec += due.tv_usec / 1'000'000;
        due.tv_usec %= 1'000'000;
        pa_time_event* bound = api->time_new(
            api, &due,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* flag) { *static_cast<bool*>(flag) = true; },
            &done);
        while (!done && pa().iterate(loop, 1, nullptr) >= 0) {
        }
        api->time_free(bound);
    }
    pa().loopFree(loop);
    return answer.value_or(false);
}

std::unique_ptr<Watch> watchCallEnds(std::function<void()> ended) {
    if (!pulseLibrary()) return nullptr;
    return std::make_unique<CallWatch>(std::move(ended));
}

}  // namespace reminder::platform
