// Platforms without a native request: the runtime falls back to Qt's own
// stay-on-top hint.
#include "../window_stacking.h"

namespace rt::detail::platform {

bool keepAbove(TopLevel, bool) { return false; }

bool shownAsAsked(TopLevel) { return true; }

void forget(TopLevel) {}

void hideFromTaskbar(TopLevel) {}

void hideName(TopLevel) {}

}  // namespace rt::detail::platform
