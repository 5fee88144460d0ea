// A window that another launch asks for (a second `pauzio`, a menu's
// desktop action) comes to the front on X11. The window manager weighs a
// request to activate a window by the time of the person's action that it
// carries, and Qt gives the time of the last X event it saw: for a copy
// that waited in the tray, long before the person's last click elsewhere,
// so GNOME's mutter refuses it (a "is ready" banner, the window left
// behind). A property touched on one of our windows brings Qt's time to
// the server's now, the moment of the launch, before the window is shown.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "instance_bus.h"
#include "x11_server.h"

namespace reminder::x11 {
namespace {

namespace xcb = rt::x11;

// No answer from the X server within this leaves Qt's time as it is.
constexpr int kGiveUpMs = 500;

// Waits for the property's change to come back; Qt handles the event after
// this filter (taking its time), and the hooks run after that.
class LaunchTime final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (m_hooks.empty() || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window != m_window || property->atom != m_atom) return false;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { runHooks(); });
        return false;
    }

    void ask(xcb_connection_t* c, xcb_window_t window, std::function<void()> hook) {
        m_hooks.push_back(std::move(hook));
        if (m_hooks.size() > 1) return;
        m_window = window;
        m_atom = xcb::atom(c, "_PAUZIO_LAUNCH_TIME");
        // Appending nothing changes nothing but sends PropertyNotify.
        xcb_change_property(c, XCB_PROP_MODE_APPEND, window, m_atom, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(c);
        QTimer::singleShot(kGiveUpMs, QCoreApplication::instance(), [this] { runHooks(); });
    }

private:
    void runHooks() {
        auto hooks = std::exchange(m_hooks, {});
        for (const auto& hook : hooks)
            if (hook) hook();
    }

    std::vector<std::function<void()>> m_hooks;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};

// One of this program's windows that the X server knows: Qt listens to
// property changes on each of its top-level windows.
xcb_window_t anyWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle()) return static_cast<xcb_window_t>(window->winId());
    return XCB_WINDOW_NONE;
}

}  // namespace

void atLaunchTime(std::function<void()> hook) {
    xcb_connection_t* c = xcb::connection();
    const xcb_window_t window = c ? anyWindow() : xcb_window_t{XCB_WINDOW_NONE};
    if (window == XCB_WINDOW_NONE) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(hook));
        return;
    }
    static LaunchTime* filter = nullptr;
    if (!filter) {
        filter = new LaunchTime;
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
    filter->ask(c, window, std::move(hook));
}

}  // namespace reminder::x11
