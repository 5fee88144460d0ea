// X11: what taskbars and window lists (task switchers, pagers) show of a
// window, set on its properties.
#include "../window_stacking.h"
#include "xcb_requests.h"

namespace rt::detail::platform {

using namespace x11;

void hideFromTaskbar(TopLevel window) {
    // Qt sets _NET_WM_STATE_SKIP_TASKBAR for no window type; the window stays
    // a normal window, which window managers do not push below a top panel.
    if (xcb_connection_t* c = connection()) {
        addStates(c, static_cast<xcb_window_t>(window.native), {"_NET_WM_STATE_SKIP_TASKBAR"});
        xcb_flush(c);
    }
}

void hideName(TopLevel window) {
    // Qt writes the program's name into _NET_WM_NAME for an empty title;
    // both names are written empty, which window lists show as such.
    if (xcb_connection_t* c = connection()) {
        const auto id = static_cast<xcb_window_t>(window.native);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8, 0,
                            nullptr);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(c);
    }
}

}  // namespace rt::detail::platform
