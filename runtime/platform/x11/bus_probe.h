// A bounded check that a D-Bus message bus answers: the first exchange of
// every client (connect, authenticate, Hello), done by hand on a
// non-blocking socket, because libdbus waits on a silent bus without end.
#pragma once

#include <chrono>
#include <string_view>

namespace rt::detail::platform::x11 {

enum class BusAnswer {
    answers,  // the Hello got its reply
    refuses,  // the bus spoke but turned the client away: it fails at once
    silent,   // no answer within the limit: a client would wait on it
    none,     // nothing to reach, or a transport this check does not speak
};

// Tries the addresses of a D-Bus address list in order, as a client does,
// up to the first one that takes the connection; unix sockets (path= and
// abstract=) only. Takes no longer than the limit.
BusAnswer probeBus(std::string_view address, std::chrono::milliseconds limit);

// The limit the program gives a bus before it goes on without it.
constexpr std::chrono::milliseconds kBusAnswerLimit{1000};

// Whether the system bus takes connections and never answers (asked once,
// and said once on standard error): then sleep is not watched, or the
// first use of the bus would wait on it without end.
bool systemBusIsSilent();

}  // namespace rt::detail::platform::x11
