// Windows: a folder's read-only flag does not stop writes into it, the
// desktop is always there, and there are no POSIX signals to send.
#include "test_platform.h"

namespace testing_platform {

bool permissionsKeepUsOut() { return false; }

bool displayCanBeMissing() { return false; }

bool sendSignal(long long, int) { return false; }

}  // namespace testing_platform
