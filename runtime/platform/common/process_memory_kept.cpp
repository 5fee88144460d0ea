// Where the C library has no call for it, freed memory stays with the heap.
#include "../process_memory.h"

namespace rt::detail::platform {

void releaseFreedMemory() {}

}  // namespace rt::detail::platform
