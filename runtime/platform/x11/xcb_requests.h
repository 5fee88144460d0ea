// Small xcb helpers for the EWMH requests: atoms, window state, client
// messages to the window manager, the stacking order.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace rt::detail::platform::x11 {

// Qt's own X connection, or null when Qt does not run on xcb (Wayland,
// offscreen).
xcb_connection_t* connection();

xcb_atom_t atom(xcb_connection_t* c, const char* name);
xcb_window_t rootOf(xcb_connection_t* c);
bool isMapped(xcb_connection_t* c, xcb_window_t window);
// XCB_MAP_STATE_UNMAPPED also for a window that does not exist.
uint8_t mapState(xcb_connection_t* c, xcb_window_t window);

// A client message about a window, sent to the root as EWMH asks.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);

// Adds states to _NET_WM_STATE: into the property before the window is
// mapped, as a request to the window manager once it is. True if the
// window was mapped.
bool addStates(xcb_connection_t* c, xcb_window_t window, std::initializer_list<const char*> stateNames);

// The index of the primary monitor in the server's monitor list (the one
// Xinerama and _NET_WM_FULLSCREEN_MONITORS count in), when there are
// several monitors; nothing with one.
std::optional<uint32_t> primaryMonitorIndex(xcb_connection_t* c);

// The child of the root that holds the window: its frame, or the window
// itself when nothing reparented it.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window);

// The name the running window manager gives itself (_NET_WM_NAME on its
// _NET_SUPPORTING_WM_CHECK window); empty with no EWMH window manager.
std::string windowManagerName(xcb_connection_t* c);

// Keeps the window manager from managing the window, which must not be
// mapped yet: the window then stacks and focuses itself.
void bypassWindowManager(xcb_connection_t* c, xcb_window_t window);

// The window that has the keyboard focus (none, or the pointer root).
xcb_window_t inputFocus(xcb_connection_t* c);

// Gives a viewable window the keyboard focus; when that window goes, the
// focus goes to whatever window is under the pointer.
void focus(xcb_connection_t* c, xcb_window_t window);

// The window manager's active window, if any.
xcb_window_t activeWindow(xcb_connection_t* c);

// Whether a mapped window that a window manager stacks (not an
// override-redirect popup) lies above the top level and overlaps it.
bool isCovered(xcb_connection_t* c, xcb_window_t topLevel);

}  // namespace rt::detail::platform::x11
