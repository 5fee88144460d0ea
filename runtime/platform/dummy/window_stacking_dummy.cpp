// Platforms without a native request: the runtime falls back to Qt's own
// stay-on-top hint.
#include "../window_stacking.h"

namespace rt::detail::platform {

bool keepAbove(NativeWindow, bool) { return false; }

void forget(NativeWindow) {}

void hideFromTaskbar(NativeWindow) {}

}  // namespace rt::detail::platform
