// A platform with nothing to load ahead: Qt starts its font system itself.
#include "../fonts_ahead.h"

namespace rt::detail::platform {

void beginFontSystem() {}

void fontSystemReady() {}

}  // namespace rt::detail::platform
