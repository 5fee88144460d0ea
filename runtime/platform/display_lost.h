// The platform seam's choice of window system and its watch on the
// connection to it. Kept apart
// from internal.h so that the X11 side can include Xlib, whose macros (Bool,
// Status, None) break Qt's headers, without any Qt header.
#pragma once

namespace rt::detail::platform {

// Calls lost, which must not return, when the connection to the display
// breaks; nothing where there is no such connection.
void onDisplayLost(void (*lost)());

// Before the application object exists: the window system Qt is to use
// where the session offers more than one and the person chose none.
void chooseWindowSystem();

}  // namespace rt::detail::platform
