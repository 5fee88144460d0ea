// What the tests do differently where the operating system differs: the
// one seam of the tests, one implementation per platform, chosen in CMake.
#pragma once

namespace testing_platform {

// Whether permissions that take a folder's write or entry right away keep
// this process out of it: not for root, and not on Windows, where a
// folder's read-only flag does not stop writes into it.
bool permissionsKeepUsOut();

// Whether the program can find itself without a display to draw on (no
// X server): not on Windows, where its desktop is always there.
bool displayCanBeMissing();

// Sends a POSIX signal to the process; false where there are none.
bool sendSignal(long long pid, int signal);

}  // namespace testing_platform
