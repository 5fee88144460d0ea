// The platform seam: what Qt cannot do for a window's place in the stacking
// order and on the taskbar. One implementation per platform, chosen in
// CMake. Plain C++: each platform's file builds on its own, with or without
// Qt for that platform; Qt's window is only named, never used, here.
#pragma once

#include <cstdint>

class QWindow;

namespace rt::detail::platform {

// A native window: an X11 window id, a Windows HWND.
using NativeWindow = std::uintptr_t;

// A top-level window as the seam gets it: its native handle, and Qt's window
// for it (null where the caller has none). A platform whose requests go
// through Qt's window rather than a handle (a layer shell on Wayland) uses
// the latter.
struct TopLevel {
    NativeWindow native = 0;
    QWindow* window = nullptr;
};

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
bool keepAbove(TopLevel window, bool coversPrimaryScreen);

// Whether the window is shown as it asked to be: a window manager runs, and
// a full-screen window that keepAbove keeps is shown full screen. True
// where the platform cannot tell.
bool shownAsAsked(TopLevel window);

// The window is about to be destroyed: whatever keepAbove started for it
// ends. Windows the seam does not know are ignored.
void forget(TopLevel window);

// The window gets no taskbar button.
void hideFromTaskbar(TopLevel window);

// An untitled window shows no name in window lists (task switchers,
// pagers), where Qt would name it after the program.
void hideName(TopLevel window);

}  // namespace rt::detail::platform
