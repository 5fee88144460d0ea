// Windows: SetWindowPos into the topmost band, and a tool-window style so a
// dialog-loaded window has no taskbar button. A topmost window the size of
// the screen covers the taskbar, so nothing else is asked for.
//
// A window kept above is also made the foreground window once it shows, so
// that its keys (Escape) reach it with no click first. Windows lets a
// process that is not in the foreground only flash its taskbar button; the
// program is not in the foreground when a break comes out of its timer, so
// where SetForegroundWindow alone is refused, the program's thread shares
// the foreground thread's input state for the one call.
#include <windows.h>

#include <map>

#include "../window_stacking.h"

namespace rt::detail::platform {
namespace {

// Posted to the window after it was shown: by then it is visible, so it
// can take the foreground.
const UINT kBringForward = RegisterWindowMessageW(L"pauzio-bring-forward");

// The window procedures replaced while a shown window is waited for.
std::map<HWND, WNDPROC> g_waiting;

void bringToForeground(HWND hwnd) {
    if (!IsWindowVisible(hwnd) || GetForegroundWindow() == hwnd) return;
    if (SetForegroundWindow(hwnd) && GetForegroundWindow() == hwnd) return;
    const HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD thread = GetCurrentThreadId();
    const bool attached =
        foregroundThread && foregroundThread != thread && AttachThreadInput(foregroundThread, thread, TRUE);
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    if (attached) AttachThreadInput(foregroundThread, thread, FALSE);
}

void stopWaiting(HWND hwnd) {
    auto it = g_waiting.find(hwnd);
    if (it == g_waiting.end()) return;
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
    g_waiting.erase(it);
}

LRESULT CALLBACK waitForShow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = g_waiting.find(hwnd);
    if (it == g_waiting.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = it->second;
    if (message == kBringForward) {
        stopWaiting(hwnd);
        bringToForeground(hwnd);
        return 0;
    }
    if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW))
        PostMessageW(hwnd, kBringForward, 0, 0);
    if (message == WM_NCDESTROY) stopWaiting(hwnd);
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace

bool keepAbove(TopLevel window, bool) {
    const auto hwnd = reinterpret_cast<HWND>(window.native);
    // A handle that is no window of this desktop (Qt's offscreen platform
    // makes up its own) takes no request: the caller uses Qt's hint then.
    if (!IsWindow(hwnd) || !SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE)) return false;
    if (IsWindowVisible(hwnd)) {
        bringToForeground(hwnd);
    } else if (!g_waiting.contains(hwnd)) {
        const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
        if (original) {
            g_waiting[hwnd] = original;
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&waitForShow));
        }
    }
    return true;
}

// The system's own window manager always runs, and a topmost window the
// size of the screen is never refused.
bool shownAsAsked(TopLevel) { return true; }

void forget(TopLevel window) { stopWaiting(reinterpret_cast<HWND>(window.native)); }

void hideFromTaskbar(TopLevel window) {
    auto hwnd = reinterpret_cast<HWND>(window.native);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
}

// An untitled window already has an empty caption on Windows.
void hideName(TopLevel) {}

}  // namespace rt::detail::platform
