// Byte limits on UTF-8 texts that never cut a character in two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// At most maxBytes bytes of text, ending on a character boundary.
std::string cutToBytes(std::string_view text, std::size_t maxBytes);

inline constexpr std::size_t kTrayTipBytes = 62;

}  // namespace rt
