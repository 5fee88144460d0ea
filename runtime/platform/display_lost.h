// The platform seam's watch on the window system connection. Kept apart
// from internal.h so that the X11 side can include Xlib, whose macros (Bool,
// Status, None) break Qt's headers, without any Qt header.
#pragma once

namespace rt::detail::platform {

// Calls lost, which must not return, when the connection to the display
// breaks; nothing where there is no such connection.
void onDisplayLost(void (*lost)());

}  // namespace rt::detail::platform
