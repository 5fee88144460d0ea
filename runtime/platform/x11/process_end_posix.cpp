// POSIX signals: SIGPIPE ignored (a closed socket is an error the caller
// sees, not a silent death), and the fatal ones named before they act.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "../process_end.h"

namespace rt::detail::platform {
namespace {

// A crash; an end asked for (TERM at logout) stays as quiet as ever.
constexpr int kNamed[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

const char* nameOf(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        default:
            return "SIGABRT";
    }
}

void named(int signal) {
    // Only async-signal-safe calls from here.
    const char prefix[] = "pauzio: 错误: ended by ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, nameOf(signal), std::strlen(nameOf(signal)));
    (void)!::write(STDERR_FILENO, "\n", 1);
    // The default action again: a core where one is asked for, the status
    // a parent expects.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void sayHowTheProcessEnds() {
    ::signal(SIGPIPE, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = named;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kNamed) ::sigaction(signal, &action, nullptr);
}

}  // namespace rt::detail::platform
