// No known way to start with the session on this platform.
#include "autostart.h"

namespace rt::detail::platform {

AutostartResult setAutostart(bool) { return {false, "starting with the session is not supported on this system"}; }

}  // namespace rt::detail::platform
