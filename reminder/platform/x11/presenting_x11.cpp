// X11: a presentation is the active window full screen on the primary
// monitor (EWMH _NET_ACTIVE_WINDOW and _NET_WM_STATE_FULLSCREEN). Watched
// only while a break waits for it: the root's active window and that
// window's state, told by the X server, never polled.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "../desktop.h"
#include "x11_server.h"

namespace reminder::platform {
namespace {

namespace x11 = rt::x11;

template <typename T>
struct Freed {
    T* reply;
    ~Freed() { std::free(reply); }
};

bool isFullScreen(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t state = x11::atom(c, "_NET_WM_STATE");
    const xcb_atom_t full = x11::atom(c, "_NET_WM_STATE_FULLSCREEN");
    Freed<xcb_get_property_reply_t> reply{
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr)};
    if (!reply.reply || reply.reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.reply));
    const int count = xcb_get_property_value_length(reply.reply) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == full) return true;
    return false;
}

// Whether the window's middle lies on the primary monitor, in the server's
// pixels.
bool onPrimary(xcb_connection_t* c, xcb_window_t window) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return false;
    Freed<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)};
    Freed<xcb_translate_coordinates_reply_t> at{
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, x11::rootOf(c), 0, 0), nullptr)};
    if (!geometry.reply || !at.reply) return false;
    const qreal ratio = primary->devicePixelRatio();
    const QRect rect = primary->geometry();
    const QRect native(QPoint(int(rect.x() * ratio), int(rect.y() * ratio)), rect.size() * ratio);
    return native.contains(at.reply->dst_x + geometry.reply->width / 2, at.reply->dst_y + geometry.reply->height / 2);
}

bool presentingOn(xcb_connection_t* c, xcb_window_t active) {
    return active != XCB_WINDOW_NONE && isFullScreen(c, active) && onPrimary(c, active);
}

// Adds events to what this connection already asks of a window (Qt asks
// things of the root itself), and gives back the earlier mask.
uint32_t addEvents(xcb_connection_t* c, xcb_window_t window, uint32_t events) {
    Freed<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)};
    const uint32_t before = attributes.reply ? attributes.reply->your_event_mask : 0;
    const uint32_t mask = before | events;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    return before;
}

void setEvents(xcb_connection_t* c, xcb_window_t window, uint32_t mask) {
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

class PresentingWatch final : public Watch, public QAbstractNativeEventFilter {
public:
    PresentingWatch(xcb_connection_t* c, std::function<void()> ended) : m_c(c), m_ended(std::move(ended)) {
        m_root = x11::rootOf(c);
        m_rootMask = addEvents(c, m_root, XCB_EVENT_MASK_PROPERTY_CHANGE);
        follow(x11::activeWindow(c));
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~PresentingWatch() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
        unfollow();
        setEvents(m_c, m_root, m_rootMask);
        xcb_flush(m_c);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || m_done) return false;
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        bool look = false;
        if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            look = (property->window == m_root && property->atom == x11::atom(m_c, "_NET_ACTIVE_WINDOW")) ||
                   (property->window == m_window && property->atom == x11::atom(m_c, "_NET_WM_STATE"));
        } else if (kind == XCB_UNMAP_NOTIFY || kind == XCB_DESTROY_NOTIFY || kind == XCB_CONFIGURE_NOTIFY) {
            look = reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == m_window;
        }
        if (look) check();
        return false;  // Qt sees every event as before
    }

private:
    void follow(xcb_window_t window) {
        unfollow();
        m_window = window;
        if (window != XCB_WINDOW_NONE)
            m_windowMask = addEvents(m_c, window, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }

    void unfollow() {
        if (m_window != XCB_WINDOW_NONE) setEvents(m_c, m_window, m_windowMask);
        m_window = XCB_WINDOW_NONE;
    }

    void check() {
        const xcb_window_t active = x11::activeWindow(m_c);
        if (presentingOn(m_c, active)) {
            if (active != m_window) follow(active);
            xcb_flush(m_c);
            return;
        }
        m_done = true;
        m_ended();
    }

    xcb_connection_t* m_c;
    std::function<void()> m_ended;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    uint32_t m_rootMask = 0, m_windowMask = 0;
    bool m_done = false;
};

}  // namespace

bool presenting() {
    xcb_connection_t* c = x11::connection();
    return c && presentingOn(c, x11::activeWindow(c));
}

std::unique_ptr<Watch> watchPresentingEnds(std::function<void()> ended) {
    xcb_connection_t* c = x11::connection();
    if (!c) return nullptr;
    return std::make_unique<PresentingWatch>(c, std::move(ended));
}

}  // namespace reminder::platform
