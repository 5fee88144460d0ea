// X11: an X server on this machine stamps events with its milliseconds of
// CLOCK_MONOTONIC, the clock Qt's timers run on, cut to 32 bits. A server
// elsewhere has a clock of its own, which the plausibility check of
// ageOnWrappingClock turns away.
#include <time.h>

#include "../input_age.h"
#include "xcb_requests.h"

namespace rt::detail::platform {

std::optional<std::int64_t> inputEventAge(unsigned long timestamp) {
    if (!x11::connection()) return std::nullopt;
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return std::nullopt;
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
    return ageOnWrappingClock(static_cast<std::uint32_t>(timestamp), static_cast<std::uint32_t>(ms));
}

}  // namespace rt::detail::platform
