// Windows: SetWindowPos into the topmost band, and a tool-window style so a
// dialog-loaded window has no taskbar button.
#include "../../internal.h"

#include <QWidget>

#include <windows.h>

namespace rt::detail::platform {

void keepAbove(QWidget* window) {
    auto hwnd = reinterpret_cast<HWND>(window->winId());
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void hideFromTaskbar(QWidget* window) {
    auto hwnd = reinterpret_cast<HWND>(window->winId());
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

}  // namespace rt::detail::platform
