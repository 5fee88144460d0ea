// X11: a connection to the X server that breaks. Xlib's own handler prints
// two lines and calls exit(1); the runtime's one ends the process by its
// own rule instead.
#include <X11/Xlib.h>

#include "../display_lost.h"

namespace rt::detail::platform {
namespace {

void (*g_lost)() = nullptr;

int onIoError(Display*) {
    g_lost();
    return 0;  // not reached: the handler ends the process
}

}  // namespace

void onDisplayLost(void (*lost)()) {
    g_lost = lost;
    XSetIOErrorHandler(&onIoError);
}

}  // namespace rt::detail::platform
