// The platform seam for the age of an input event: how long ago the person
// pressed or released, from the timestamp the windowing system stamped on
// the event. Timers armed by a click count from the click, not from the
// moment the program got round to handling it.
#pragma once

#include <cstdint>
#include <optional>

namespace rt::detail::platform {

// Milliseconds since the event with this timestamp happened; nothing where
// the windowing system's clock cannot be compared with the program's.
std::optional<std::int64_t> inputEventAge(unsigned long timestamp);

// The same from two readings of one 32-bit millisecond clock, which wraps
// every 49 days: nothing for a stamp ahead of now or older than an event
// still being handled can be, which is a clock that is not ours.
std::optional<std::int64_t> ageOnWrappingClock(std::uint32_t stamp, std::uint32_t now);

}  // namespace rt::detail::platform
