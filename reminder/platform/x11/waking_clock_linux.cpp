// Linux's boot-time clock counts the time the machine was asleep too; the
// monotonic one the runtime's timers follow does not.
#include <ctime>

#include "../desktop.h"

namespace reminder::platform {

std::int64_t wakingClock() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

ClockReading runningClock() { return nullptr; }

}  // namespace reminder::platform
