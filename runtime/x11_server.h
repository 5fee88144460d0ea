// What the layers above reach of the X server through the runtime where Qt
// runs on X11: Qt's own connection (null elsewhere), the root window, atoms
// and the window manager's active window. Windows and atoms are xcb's
// 32-bit ids; only an X11 platform folder includes this.
#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace rt::x11 {

xcb_connection_t* connection();
std::uint32_t rootOf(xcb_connection_t* c);
std::uint32_t atom(xcb_connection_t* c, const char* name);
std::uint32_t activeWindow(xcb_connection_t* c);

}  // namespace rt::x11
