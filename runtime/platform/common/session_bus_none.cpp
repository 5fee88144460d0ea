// Platforms without a session message bus: nothing to check or leave.
#include "../session_bus.h"
#include "buses.h"

namespace rt::detail::platform {

std::string leaveSilentSessionBus() { return {}; }
std::string sessionBusAddress() { return {}; }

}  // namespace rt::detail::platform

namespace rt {

std::string sessionBusAddress() { return {}; }
bool systemBusIsSilent() { return false; }
std::string leaveSilentSessionBus() { return {}; }

}  // namespace rt
