// The hidden window's class, registered once, and its procedure, which
// hands each message to the window's handler.
#include "hidden_window.h"

namespace reminder::platform::detail {
namespace {

constexpr wchar_t kClass[] = L"PauzioHiddenWindow";

bool registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = DefWindowProcW;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = kClass;
        return RegisterClassExW(&type) != 0;
    }();
    return registered;
}

}  // namespace

HiddenWindow::HiddenWindow(Handler handler) : m_handler(std::move(handler)) {
    if (!registerClass()) return;
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!m_window) return;
    // The class's procedure is the default one until the window knows whom
    // to tell: nothing it hears while being made is for the handler.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HiddenWindow::procedure));
}

HiddenWindow::~HiddenWindow() {
    if (!m_window) return;
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    DestroyWindow(m_window);
}

LRESULT CALLBACK HiddenWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HiddenWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = 0;
    if (self && self->m_handler && self->m_handler(message, wParam, lParam, &result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace reminder::platform::detail
