// Where there are no POSIX signals the system reports a crash itself.
#include "../process_end.h"

namespace rt::detail::platform {

void sayHowTheProcessEnds() {}

}  // namespace rt::detail::platform
