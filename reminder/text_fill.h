// A paragraph filled into lines for a terminal, in English or Chinese: a line
// breaks at a space, or between two Chinese characters, which take two
// columns each; Chinese punctuation that closes (，。）…) never starts a
// line, and one that opens (（“…) never ends one.
#pragma once

#include <cstddef>
#include <string>

namespace reminder::detail {

// The text in lines of at most `width` columns, each after `indent` and
// ending in a newline. A word wider than the line has a line of its own.
std::string filledLines(const std::string& text, const std::string& indent, std::size_t width);

}  // namespace reminder::detail
