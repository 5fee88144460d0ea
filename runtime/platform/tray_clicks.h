// The platform seam for the tray icon's clicks: whether the tray reports a
// double-click of its own, so that Qt's Trigger is one plain click. A tray
// that reports only one "activate" (a StatusNotifierItem host) has its
// Trigger taken as the double-click, or the window could never come back
// there. One implementation per platform, chosen in CMake.
#pragma once

namespace rt::detail::platform {

bool trayReportsDoubleClicks();

}  // namespace rt::detail::platform
