// No known way to start with the session on this platform.
#include "../autostart.h"

namespace reminder::platform {

AutostartResult setAutostart(bool) { return {false, "starting with the session is not supported on this system"}; }

bool autostartEnabled() { return false; }

}  // namespace reminder::platform
