// Platforms whose event stamps are not compared with the program's clock:
// a click counts from the moment it is handled.
#include "../input_age.h"

namespace rt::detail::platform {

std::optional<std::int64_t> inputEventAge(unsigned long) { return std::nullopt; }

}  // namespace rt::detail::platform
