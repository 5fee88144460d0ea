// Small xcb helpers for the EWMH requests: atoms, window state, client
// messages to the window manager, the stacking order.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <optional>

namespace rt::detail::platform::x11 {

// Qt's own X connection, or null when Qt does not run on xcb (Wayland,
// offscreen).
xcb_connection_t* connection();

xcb_atom_t atom(xcb_connection_t* c, const char* name);
xcb_window_t rootOf(xcb_connection_t* c);
bool isMapped(xcb_connection_t* c, xcb_window_t window);

// A client message about a window, sent to the root as EWMH asks.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);

// Adds states to _NET_WM_STATE: into the property before the window is
// mapped, as a request to the window manager once it is.
void addStates(xcb_connection_t* c, xcb_window_t window, std::initializer_list<const char*> stateNames);

// The index of the primary monitor in the server's monitor list (the one
// Xinerama and _NET_WM_FULLSCREEN_MONITORS count in), when there are
// several monitors; nothing with one.
std::optional<uint32_t> primaryMonitorIndex(xcb_connection_t* c);

// The child of the root that holds the window: its frame, or the window
// itself when nothing reparented it.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window);

// Whether a mapped window that a window manager stacks (not an
// override-redirect popup) lies above the top level and overlaps it.
bool isCovered(xcb_connection_t* c, xcb_window_t topLevel);

}  // namespace rt::detail::platform::x11
