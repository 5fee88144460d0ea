// The platform seam for the session's message bus, asked before the
// application object exists: a bus that takes connections and never answers
// would otherwise hold the start in Qt's first use of it (the accessibility
// bridge, as the first widget is built), and no window or break would come.
#pragma once

#include <string>

namespace rt::detail::platform {

// Where the session bus does not answer a client's first exchange within a
// second, makes this process go on without a session bus and returns what
// that gives up, in words for a line on standard error. Empty where the bus
// answers, where there is none, or where the platform has no such bus.
std::string leaveSilentSessionBus();

// The address a client of the session bus connects to: the one set in the
// environment, or else the user's bus in the runtime folder; empty where
// there is neither.
std::string sessionBusAddress();

}  // namespace rt::detail::platform
