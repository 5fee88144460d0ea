// Platforms without a session message bus: nothing to check or leave.
#include "../session_bus.h"

namespace rt::detail::platform {

std::string leaveSilentSessionBus() { return {}; }
std::string sessionBusAddress() { return {}; }

}  // namespace rt::detail::platform
