// Windows: the interrupt time, biased and unbiased. The tick count runs on
// while the machine sleeps, as the performance counter under the runtime's
// timers does; the unbiased interrupt time leaves the sleep out.
#include <windows.h>

#include "../desktop.h"

namespace reminder::platform {
namespace {

std::int64_t unbiasedMs() {
    ULONGLONG hundredNs = 0;
    if (!QueryUnbiasedInterruptTime(&hundredNs)) return static_cast<std::int64_t>(GetTickCount64());
    return static_cast<std::int64_t>(hundredNs / 10'000);
}

}  // namespace

std::int64_t wakingClock() { return static_cast<std::int64_t>(GetTickCount64()); }

ClockReading runningClock() { return unbiasedMs; }

}  // namespace reminder::platform
