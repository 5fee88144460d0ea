// The runtime's own lines on standard error, in the person's language: the
// program hands in the lookup of its catalogue before anything runs; until
// then, and without one, they read as written (English).
#pragma once

#include <string>

namespace rt::detail {

// The text in the language in use, or `source` as written.
std::string translate(const char* context, const char* source);

}  // namespace rt::detail
