// What the C library offers the process's memory, behind one call per
// platform: freed memory handed back to the system.
#pragma once

namespace rt::detail::platform {

// Gives the heap's free pages back to the system, where the C library can.
void releaseFreedMemory();

}  // namespace rt::detail::platform
