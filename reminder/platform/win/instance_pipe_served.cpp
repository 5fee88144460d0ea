// Windows: the copy that runs serves the session's pipe, one connection
// at a time, each with one call. Nothing here wakes the program: the
// pipe's transfers are overlapped, and their event reaches the message
// loop through a notifier; a launch that connects and says nothing is
// let go after the answer limit.
#include <QCoreApplication>
#include <QTimer>
#include <QWinEventNotifier>

#include "instance.h"
#include "instance_pipe.h"
#include "instance_words.h"

namespace reminder {
namespace {

using namespace win;

class PipeServer final : public QObject {
public:
    PipeServer(HANDLE pipe, InstanceHooks hooks)
        : m_pipe(pipe), m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_hooks(std::move(hooks)) {
        m_notifier = new QWinEventNotifier(m_event, this);
        QObject::connect(m_notifier, &QWinEventNotifier::activated, this, [this] { step(); });
        m_silence.setSingleShot(true);
        m_silence.setInterval(static_cast<int>(kAnswerMs));
        QObject::connect(&m_silence, &QTimer::timeout, this, [this] { again(); });
        listen();
    }
    void setHooks(InstanceHooks hooks) { m_hooks = std::move(hooks); }

private:
    enum class State { connecting, reading, closing };

    void listen() {
        m_state = State::connecting;
        m_request.clear();
        arm();
        if (ConnectNamedPipe(m_pipe, &m_overlapped)) return;  // the event is set
        const DWORD error = GetLastError();
        // A launch that connected between two calls.
        if (error == ERROR_PIPE_CONNECTED) SetEvent(m_event);
        // Any other error leaves the pipe unserved: later launches then run
        // on their own, which is what a platform without a pipe does.
        else if (error != ERROR_IO_PENDING)
            m_notifier->setEnabled(false);
    }

    void arm() {
        ResetEvent(m_event);
        m_overlapped = OVERLAPPED{};
        m_overlapped.hEvent = m_event;
    }

    void read() {
        arm();
        if (!ReadFile(m_pipe, m_chunk, sizeof m_chunk, nullptr, &m_overlapped) && GetLastError() != ERROR_IO_PENDING)
            again();
    }

    // The end of a connection, and the next one.
    void again() {
        m_silence.stop();
        CancelIo(m_pipe);
        DisconnectNamedPipe(m_pipe);
        listen();
    }

    void step() {
        DWORD moved = 0;
        const bool ok = GetOverlappedResult(m_pipe, &m_overlapped, &moved, FALSE);
        switch (m_state) {
            case State::connecting:
                if (!ok && GetLastError() != ERROR_PIPE_CONNECTED) return again();
                m_state = State::reading;
                m_silence.start();
                return read();
            case State::reading:
                if (!ok) return again();
                m_request.append(m_chunk, moved);
                if (m_request.find('\n') == std::string::npos && m_request.size() < kLongestLine) return read();
                return answer();
            case State::closing:
                // The launch has read its answer and closed its end.
                return again();
        }
    }

    void answer() {
        std::string request = m_request.substr(0, m_request.find('\n'));
        if (!request.empty() && request.back() == '\r') request.pop_back();
        const std::string line = handle(request) + "\n";
        OVERLAPPED write{};
        write.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD moved = 0;
        // A line fits the pipe's buffer: the write ends at once.
        if (WriteFile(m_pipe, line.data(), static_cast<DWORD>(line.size()), nullptr, &write) ||
            GetLastError() == ERROR_IO_PENDING)
            GetOverlappedResult(m_pipe, &write, &moved, TRUE);
        CloseHandle(write.hEvent);
        // Disconnecting now would throw the answer away: the next read ends
        // when the launch closes its end.
        m_state = State::closing;
        read();
    }

    std::string handle(const std::string& request) {
        if (request == "status") return "ok " + (m_hooks.status ? m_hooks.status() : std::string("state=stopped"));
        if (request == "activate") return later(m_hooks.show);
        if (request == "action " + std::string(detail::kStartAction)) return later(m_hooks.start);
        if (request == "action " + std::string(detail::kSettingsAction))
            return m_hooks.openSettings ? later(m_hooks.openSettings)
                                        : "no the running copy of Pauzio has no settings window";
        if (request.rfind("steer ", 0) == 0) return steer(request.substr(6));
        return "no Pauzio has no call '" + request.substr(0, 40) + "'";
    }

    std::string steer(const std::string& words) {
        const std::size_t space = words.find(' ');
        const auto steering = detail::steeringOf(words.substr(0, space));
        if (!steering) return "no Pauzio has no action '" + words.substr(0, space) + "'";
        int minutes = 0;
        if (space != std::string::npos) minutes = std::atoi(words.c_str() + space + 1);
        if (*steering == Steering::pause && (minutes < 1 || minutes > kLongestPauseMinutes))
            return "no the action pause takes its minutes, from 1 to " + std::to_string(kLongestPauseMinutes);
        const Steered steered = m_hooks.steer ? m_hooks.steer(*steering, *steering == Steering::pause ? minutes : 0)
                                              : Steered{false, "cannot be steered"};
        return (steered.done ? "ok " : "no ") + steered.line;
    }

    // After the answer has gone: what a hook does may take its time (a
    // window that runs a loop of its own).
    static std::string later(const std::function<void()>& hook) {
        if (hook) QTimer::singleShot(0, QCoreApplication::instance(), hook);
        return "ok";
    }

    HANDLE m_pipe;
    HANDLE m_event;
    QWinEventNotifier* m_notifier = nullptr;
    QTimer m_silence;
    InstanceHooks m_hooks;
    State m_state = State::connecting;
    OVERLAPPED m_overlapped{};
    char m_chunk[256]{};
    std::string m_request;
};

}  // namespace

std::optional<int> serve(const Launch& launch, InstanceHooks hooks) {
    static PipeServer* served = nullptr;
    // The program started again in the same process (the tests do).
    if (served) {
        served->setHooks(std::move(hooks));
        return std::nullopt;
    }
    const std::wstring name = pipeName();
    PSECURITY_DESCRIPTOR descriptor = ownerOnly();
    if (name.empty() || !descriptor) return std::nullopt;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // The first instance of the name is this copy's claim: a copy that
    // started at the same moment and was first refuses it.
    const HANDLE pipe =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                         static_cast<DWORD>(kLongestLine), static_cast<DWORD>(kLongestLine), 0, &attributes);
    const DWORD error = GetLastError();
    LocalFree(descriptor);
    if (pipe == INVALID_HANDLE_VALUE) return error == ERROR_ACCESS_DENIED ? handTo(launch) : std::nullopt;
    served = new PipeServer(pipe, std::move(hooks));
    return std::nullopt;
}

}  // namespace reminder
