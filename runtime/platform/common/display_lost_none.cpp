// Platforms whose window system connection cannot break under the program:
// nothing to watch.
#include "../display_lost.h"

namespace rt::detail::platform {

void onDisplayLost(void (*)()) {}

}  // namespace rt::detail::platform
