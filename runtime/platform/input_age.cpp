#include "input_age.h"

namespace rt::detail::platform {

std::optional<std::int64_t> ageOnWrappingClock(std::uint32_t stamp, std::uint32_t now) {
    // An event is handled within a moment of its coming; a larger gap (or a
    // stamp from the future, which wraps to a huge one) is another clock.
    constexpr std::uint32_t kOldestPlausible = 250;
    const std::uint32_t age = now - stamp;
    if (age > kOldestPlausible) return std::nullopt;
    return age;
}

}  // namespace rt::detail::platform
