// Without a boot-time clock: the wall clock, which also runs on in sleep;
// the runtime's monotonic clock is taken to stop in sleep.
#include <chrono>

#include "../desktop.h"

namespace reminder::platform {

std::int64_t wakingClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ClockReading runningClock() { return nullptr; }

}  // namespace reminder::platform
