// POSIX signals: SIGPIPE ignored (a closed socket is an error the caller
// sees, not a silent death), and the fatal ones named before they act.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "../process_end.h"
#include "own_texts.h"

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

// "pauzio: 错误: ended by " in the person's language, made before any
// signal comes: the handler only writes it.
char g_prefix[256] = "";

void named(int signal) {
    // Only async-signal-safe calls from here.
    (void)!::write(STDERR_FILENO, g_prefix, std::strlen(g_prefix));
    (void)!::write(STDERR_FILENO, nameOf(signal), std::strlen(nameOf(signal)));
    (void)!::write(STDERR_FILENO, "\n", 1);
    // The default action again: a core where one is asked for, the status
    // a parent expects.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void sayHowTheProcessEnds() {
    const std::string prefix =
        "pauzio: " + translate("Messages", "错误") + ": " + translate("Messages", "ended by") + " ";
    std::strncpy(g_prefix, prefix.c_str(), sizeof g_prefix - 1);
    ::signal(SIGPIPE, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = named;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kNamed) ::sigaction(signal, &action, nullptr);
}

}  // namespace rt::detail::platform
