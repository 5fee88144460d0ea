// A window of the program's own that is never shown, for what Windows tells
// only to a window: the session's lock, the power broadcasts, raw input. A
// top-level one, since a message-only window hears no broadcast; it has no
// frame and no taskbar button, and nothing of it reaches the screen.
#pragma once

#include <windows.h>

#include <functional>

namespace reminder::platform::detail {

class HiddenWindow {
public:
    // Gets each message first; true: handled, with *result its answer.
    using Handler = std::function<bool(UINT message, WPARAM, LPARAM, LRESULT* result)>;

    explicit HiddenWindow(Handler handler);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // Null where the window could not be made.
    HWND handle() const { return m_window; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    HWND m_window = nullptr;
};

}  // namespace reminder::platform::detail
