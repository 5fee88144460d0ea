// Windows: a launch hands over to the copy that serves the session's pipe
// (instance_pipe.h has the calls), and the steering options reach it only
// that way. Each call has an answer limit, so a copy that hangs holds a
// launch for a few seconds at most.
#include "instance_pipe.h"

#include <cstdio>
#include <vector>

#include "instance.h"
#include "instance_words.h"
#include "texts.h"

namespace reminder {
namespace win {
namespace {

enum class Reach { answered, noCopy, silent };

struct Answer {
    Reach reach = Reach::noCopy;
    bool ok = false;
    std::string text;
};

Answer unanswered(Reach reach) {
    Answer answer;
    answer.reach = reach;
    return answer;
}

// Waits for an overlapped transfer until the deadline; false if it did not
// end in time (it is cancelled) or failed.
bool finish(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, ULONGLONG deadline, DWORD& moved) {
    if (!started && GetLastError() != ERROR_IO_PENDING) return false;
    const ULONGLONG now = GetTickCount64();
    if (WaitForSingleObject(overlapped.hEvent, deadline > now ? static_cast<DWORD>(deadline - now) : 0) !=
        WAIT_OBJECT_0) {
        CancelIo(pipe);
        GetOverlappedResult(pipe, &overlapped, &moved, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe, &overlapped, &moved, FALSE);
}

// One call on a connection of its own.
Answer call(const std::wstring& name, const std::string& request, bool allowForeground) {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 2 && pipe == INVALID_HANDLE_VALUE; ++attempt) {
        pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                           nullptr);
        if (pipe != INVALID_HANDLE_VALUE) break;
        // Busy with another launch's call: that one is answered first.
        if (GetLastError() != ERROR_PIPE_BUSY) return unanswered(Reach::noCopy);
        if (!WaitNamedPipeW(name.c_str(), kAnswerMs)) return unanswered(Reach::silent);
    }
    if (pipe == INVALID_HANDLE_VALUE) return unanswered(Reach::silent);
    if (!servedByThisUser(pipe)) {
        CloseHandle(pipe);
        Answer foreign = unanswered(Reach::answered);
        foreign.text = "its server is not this user's, in this session";
        return foreign;
    }
    // The window it brings forward may take the foreground this launch has.
    ULONG server = 0;
    if (allowForeground && GetNamedPipeServerProcessId(pipe, &server)) AllowSetForegroundWindow(server);

    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const ULONGLONG deadline = GetTickCount64() + kAnswerMs;
    const std::string line = request + "\n";
    DWORD moved = 0;
    Answer answer = unanswered(Reach::silent);
    bool sent =
        finish(pipe, overlapped, WriteFile(pipe, line.data(), static_cast<DWORD>(line.size()), nullptr, &overlapped),
               deadline, moved);
    std::string reply;
    char chunk[256];
    while (sent && reply.find('\n') == std::string::npos && reply.size() < kLongestLine) {
        ResetEvent(overlapped.hEvent);
        if (!finish(pipe, overlapped, ReadFile(pipe, chunk, sizeof chunk, nullptr, &overlapped), deadline, moved) ||
            moved == 0)
            break;
        reply.append(chunk, moved);
    }
    CloseHandle(overlapped.hEvent);
    CloseHandle(pipe);
    const std::size_t end = reply.find('\n');
    if (end == std::string::npos) return answer;
    reply.resize(end);
    if (!reply.empty() && reply.back() == '\r') reply.pop_back();
    answer.reach = Reach::answered;
    answer.ok = reply.rfind("ok", 0) == 0;
    if (answer.ok || reply.rfind("no", 0) == 0)
        answer.text = reply.size() > 3 ? reply.substr(3) : std::string();
    else
        answer.text = "it said: " + reply.substr(0, 80);
    return answer;
}

std::string requestOf(const detail::CopyCall& call) {
    using Kind = detail::CopyCall::Kind;
    switch (call.kind) {
        case Kind::status:
            return "status";
        case Kind::steer:
            return "steer " + std::string(call.action) + " " + std::to_string(call.minutes);
        case Kind::action:
            return "action " + std::string(call.action);
        case Kind::activate:
            break;
    }
    return "activate";
}

}  // namespace

std::optional<int> handTo(const Launch& launch) {
    const bool steering = launch.steering != Steering::none;
    const std::wstring name = pipeName();
    const Answer status = name.empty() ? Answer{} : call(name, "status", false);
    if (status.reach == Reach::noCopy) {
        if (!steering) return std::nullopt;
        printLine(stderr, detail::noRunningCopy(launch, translate("Instance", "none in this session")));
        return 1;
    }
    if (status.reach == Reach::answered && !status.ok) {
        const std::string why = filled(
            translate("Instance", "the session's pipe is served by a program that does not answer as Pauzio (%1)"),
            {status.text});
        printLine(
            stderr,
            "pauzio: " + (steering ? why : filled(translate("Instance", "%1; this copy starts on its own"), {why})));
        return steering ? std::optional(1) : std::nullopt;
    }
    if (status.reach == Reach::silent) {
        printLine(stderr, detail::noAnswerWithin(kAnswerMs / 1000, !steering));
        return steering ? std::optional(1) : std::nullopt;
    }
    if (launch.steering == Steering::status) {
        printLine(stdout, detail::statusLine(launch, status.text));
        return 0;
    }
    for (const detail::CopyCall& copyCall : detail::callsFor(launch)) {
        if (copyCall.kind == detail::CopyCall::Kind::status) continue;
        const bool forward = copyCall.kind != detail::CopyCall::Kind::steer;
        const Answer answer = call(name, requestOf(copyCall), forward);
        if (answer.reach != Reach::answered) {
            printLine(stderr, detail::noAnswerWithin(kAnswerMs / 1000, false));
            return 1;
        }
        if (!answer.ok) {
            printLine(stderr, "pauzio: " + answer.text);
            return 1;
        }
        // What a steering verb did.
        if (steering && !answer.text.empty()) printLine(stdout, answer.text);
    }
    // Its window has come forward, with its own schedule.
    if (!launch.scheduleOptions.empty()) printLine(stderr, detail::keepsItsOwnSchedule(launch));
    return 0;
}

}  // namespace win

std::optional<int> handOver(const Launch& launch) { return win::handTo(launch); }

}  // namespace reminder
