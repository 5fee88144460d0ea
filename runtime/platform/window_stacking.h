// The platform seam: what Qt cannot do for a window's place in the stacking
// order and on the taskbar. One implementation per platform, chosen in
// CMake. Plain C++ on native window handles, so that each platform's file
// builds on its own, with or without Qt for that platform.
#pragma once

#include <cstdint>

namespace rt::detail::platform {

// A native window: an X11 window id, a Windows HWND.
using NativeWindow = std::uintptr_t;

// Puts the window into the always-on-top band, without moving or resizing
// it, and keeps it there until forget(). A window that is borderless and
// covers exactly the primary screen (coversPrimaryScreen) is also asked to
// be full screen on that monitor, where window managers let it cover panels.
// Under a window manager that would stack always-on-top windows above a
// full-screen window it has focused (xfwm4), a window not yet shown is
// never focused by it; such a full-screen window gets the keyboard from
// the seam when shown or clicked, or when the keyboard went to a window it
// hides, and gives it back when forgotten.
// False where the platform has no request of its own: the caller then uses
// the toolkit's stay-on-top hint.
bool keepAbove(NativeWindow window, bool coversPrimaryScreen);

// The window is about to be destroyed: whatever keepAbove started for it
// ends. Windows the seam does not know are ignored.
void forget(NativeWindow window);

// The window gets no taskbar button.
void hideFromTaskbar(NativeWindow window);

}  // namespace rt::detail::platform
