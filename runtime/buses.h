// What the layers above learn of the desktop's message buses from the
// runtime, which asks before Qt does: where the session bus is, and whether
// the system bus takes connections and never answers.
#pragma once

#include <string>

namespace rt {

// The address a client of the session bus connects to: the one set in the
// environment, or else the user's bus in the runtime folder; empty where
// there is neither (or no such bus on the platform).
std::string sessionBusAddress();

// Asked once, and said once on standard error; false where the platform
// has no system bus.
bool systemBusIsSilent();

// Where the session bus does not answer a client's first exchange within a
// second, makes this process go on without one and returns what that gives
// up, in words for a line on standard error; empty otherwise.
std::string leaveSilentSessionBus();

}  // namespace rt
