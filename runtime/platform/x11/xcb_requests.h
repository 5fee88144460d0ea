// Small xcb helpers for the EWMH requests: atoms, window state, client
// messages to the window manager, what the stacking order and the keyboard
// focus look like.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "stay_in_front.h"

namespace rt::detail::platform::x11 {

// Qt's own X connection, or null when Qt does not run on xcb (Wayland,
// offscreen).
xcb_connection_t* connection();

xcb_atom_t atom(xcb_connection_t* c, const char* name);
xcb_window_t rootOf(xcb_connection_t* c);
// XCB_MAP_STATE_UNMAPPED also for a window that does not exist.
uint8_t mapState(xcb_connection_t* c, xcb_window_t window);

// A client message about a window, sent to the root as EWMH asks.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<uint32_t> data);

// Adds states to _NET_WM_STATE: into the property before the window is
// mapped, as a request to the window manager once it is. True if the
// window was mapped.
bool addStates(xcb_connection_t* c, xcb_window_t window, std::initializer_list<const char*> stateNames);

// Withdraws the window from the window manager (ICCCM: unmapped, with an
// UnmapNotify the window manager sees even when it never mapped it), takes
// the state out of its _NET_WM_STATE, deletes the property, and maps it
// again: the window manager manages it anew.
void showAgainWithout(xcb_connection_t* c, xcb_window_t window, const char* stateName, const char* property);

// Whether the window's _NET_WM_STATE holds the state.
bool hasState(xcb_connection_t* c, xcb_window_t window, const char* stateName);

// Asks the window manager to drop a state of a mapped window and take it
// again, which applies it anew where asking once more would change nothing.
void askStateAnew(xcb_connection_t* c, xcb_window_t window, const char* stateName);

// The index of the primary monitor in the server's monitor list (the one
// Xinerama and _NET_WM_FULLSCREEN_MONITORS count in), when there are
// several monitors and the primary one is exactly one output, as every
// window manager counts it; nothing otherwise.
std::optional<uint32_t> primaryMonitorIndex(xcb_connection_t* c);

// The child of the root that holds the window: its frame, or the window
// itself when nothing reparented it.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window);

// The name the running window manager gives itself (_NET_WM_NAME on its
// _NET_SUPPORTING_WM_CHECK window); empty with no EWMH window manager.
std::string windowManagerName(xcb_connection_t* c);

// Asks the window manager never to give the window the keyboard (ICCCM's
// no-input model: WM_HINTS input false, no WM_TAKE_FOCUS), before it is
// mapped; the program may still focus it itself.
void refuseFocusFromWindowManager(xcb_connection_t* c, xcb_window_t window);

// The window that has the keyboard focus (none, or the pointer root).
xcb_window_t inputFocus(xcb_connection_t* c);

// Gives a viewable window the keyboard focus; when that window goes, the
// focus goes to whatever window is under the pointer.
void focus(xcb_connection_t* c, xcb_window_t window);

// The window a pointer button was pressed in, from a core event or an
// XInput 2 one (which Qt asks for instead); none for any other event.
xcb_window_t pressedIn(xcb_connection_t* c, const xcb_generic_event_t* event);

// The window manager's active window, if any.
xcb_window_t activeWindow(xcb_connection_t* c);

// A window's rectangle on its parent, borders included; none if it is gone.
std::optional<Box> boxOf(xcb_connection_t* c, xcb_window_t window);

// The windows above a top level in the root's stacking order; none if it
// is the top one, or not a top level. Boxes only of those that can cover it
// (viewable, managed, input-output).
std::vector<Above> windowsAbove(xcb_connection_t* c, xcb_window_t topLevel);

// Where the keyboard focus is, seen from the top level of a kept window
// (the keeper), among the top levels of the band's shown windows.
Focus focusSeenFrom(xcb_connection_t* c, xcb_window_t focus, xcb_window_t keeper,
                    const std::vector<xcb_window_t>& band);

}  // namespace rt::detail::platform::x11
