// Platforms with one window system, whose connection cannot break under
// the program: nothing to choose, nothing to watch.
#include "../display_lost.h"

namespace rt::detail::platform {

void onDisplayLost(void (*)()) {}

void chooseWindowSystem() {}

}  // namespace rt::detail::platform
