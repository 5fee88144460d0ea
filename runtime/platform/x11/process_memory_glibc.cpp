// glibc keeps freed memory in its arenas; malloc_trim hands it back.
#include <malloc.h>

#include "../process_memory.h"

namespace rt::detail::platform {

void releaseFreedMemory() { malloc_trim(0); }

}  // namespace rt::detail::platform
