// Windows: SetWindowPos into the topmost band, and a tool-window style so a
// dialog-loaded window has no taskbar button. A topmost window the size of
// the screen covers the taskbar, so nothing else is asked for.
#include <windows.h>

#include "../window_stacking.h"

namespace rt::detail::platform {

bool keepAbove(TopLevel window, bool) {
    SetWindowPos(reinterpret_cast<HWND>(window.native), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    return true;
}

// The system's own window manager always runs, and a topmost window the
// size of the screen is never refused.
bool shownAsAsked(TopLevel) { return true; }

void forget(TopLevel) {}

void hideFromTaskbar(TopLevel window) {
    auto hwnd = reinterpret_cast<HWND>(window.native);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

// An untitled window already has an empty caption on Windows.
void hideName(TopLevel) {}

}  // namespace rt::detail::platform
