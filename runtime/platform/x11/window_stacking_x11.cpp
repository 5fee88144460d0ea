// X11: the EWMH requests for the always-on-top band, activation and the
// taskbar, sent straight to the window manager with xcb.
#include "../../internal.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstring>
#include <vector>

namespace rt::detail::platform {
namespace {

xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

bool isMapped(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
}

void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::size_t i = 0;
    for (uint32_t value : data)
        event.data.data32[i++] = value;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Before the window is mapped the state goes into its _NET_WM_STATE property
// (Qt keeps atoms it did not set there when it maps the window); once mapped
// it is a request to the window manager.
void addState(xcb_connection_t* c, xcb_window_t window, const char* stateName) {
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t state = atom(c, stateName);
    if (isMapped(c, window)) {
        constexpr uint32_t add = 1, sourceApplication = 1;
        sendToWindowManager(c, window, netWmState, {add, state, 0, sourceApplication, 0});
        return;
    }
    std::vector<xcb_atom_t> atoms;
    auto cookie = xcb_get_property(c, 0, window, netWmState, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            auto* data = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t a : atoms)
        if (a == state)
            return;
    atoms.push_back(state);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

}  // namespace

void keepAbove(QWidget* window) {
    xcb_connection_t* c = connection();
    if (!c) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    addState(c, id, "_NET_WM_STATE_ABOVE");
    // Not yet mapped: the runtime activates a dialog when it shows it.
    if (isMapped(c, id)) {
        constexpr uint32_t sourceApplication = 1;
        sendToWindowManager(c, id, atom(c, "_NET_ACTIVE_WINDOW"), {sourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
    }
    xcb_flush(c);
}

void hideFromTaskbar(QWidget* window) {
    // Qt sets _NET_WM_STATE_SKIP_TASKBAR for no window type; the window stays
    // a normal window, which window managers do not push below a top panel.
    xcb_connection_t* c = connection();
    if (!c) {
        return;
    }
    addState(c, static_cast<xcb_window_t>(window->winId()), "_NET_WM_STATE_SKIP_TASKBAR");
    xcb_flush(c);
}

}  // namespace rt::detail::platform
