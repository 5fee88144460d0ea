// X11: a connection to the X server that breaks. Xlib's own handler prints
// two lines and calls exit(1); the runtime's one ends the process by its
// own rule instead.
#include <X11/Xlib.h>

#include <cstdlib>

#include "../display_lost.h"

namespace rt::detail::platform {
namespace {

void (*g_lost)() = nullptr;

int onIoError(Display*) {
    g_lost();
    return 0;  // not reached: the handler ends the process
}

bool unset(const char* name) {
    const char* value = std::getenv(name);
    return !value || !*value;
}

}  // namespace

void chooseWindowSystem() {
    // A Wayland client can neither place a window nor keep it on top; where
    // XWayland runs, the X11 platform does both.
    if (unset("QT_QPA_PLATFORM") && !unset("WAYLAND_DISPLAY") && !unset("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void onDisplayLost(void (*lost)()) {
    g_lost = lost;
    XSetIOErrorHandler(&onIoError);
}

}  // namespace rt::detail::platform
