// POSIX: permissions bind every user but root; the X server may be missing;
// signals are sent with kill.
#include <signal.h>
#include <unistd.h>

#include "test_platform.h"

namespace testing_platform {

bool permissionsKeepUsOut() { return ::geteuid() != 0; }

bool displayCanBeMissing() { return true; }

bool sendSignal(long long pid, int signal) { return ::kill(static_cast<pid_t>(pid), signal) == 0; }

}  // namespace testing_platform
