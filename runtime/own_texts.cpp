#include "own_texts.h"

#include "runtime.h"

namespace rt {
namespace {

TextLookup g_lookup = nullptr;

}  // namespace

void setTextLookup(TextLookup lookup) { g_lookup = lookup; }

namespace detail {

std::string translate(const char* context, const char* source) { return g_lookup ? g_lookup(context, source) : source; }

}  // namespace detail
}  // namespace rt
