// The Windows notification area sends a double-click message of its own,
// which Qt reports as DoubleClick; its Trigger is one plain click.
#include "../tray_clicks.h"

namespace rt::detail::platform {

bool trayReportsDoubleClicks() { return true; }

}  // namespace rt::detail::platform
