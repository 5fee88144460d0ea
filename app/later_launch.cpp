// The program's side of a later launch and of the person's steering: the
// main window and its Start/Stop button, and the break window.
#include "later_launch.h"

#include "around_breaks.h"
#include "live_settings.h"
#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"
#include "status_fields.h"
#include "status_line.h"

namespace app {
namespace {

bool running() {
    return rt::readText(main_window::startStopButton, rt::prop::buttonCaption) == main_window::stopCaption();
}

bool breakIsUp() { return rt::isLoaded(rest::kWindowId); }

}  // namespace

void pressStartStop() {
    if (rt::isLoaded(main_window::kWindowId)) main_window::startStop();
}

void closeBreak() {
    if (breakIsUp()) rt::destroy(rest::kWindowId, rt::Closed::bySteering);
}

reminder::InstanceHooks instanceHooks() {
    return {
        // As a double-click on the tray icon does; a break that is up
        // stays alone in front.
        .show =
            [] {
                if (rt::isLoaded(main_window::kWindowId) && !breakIsUp())
                    main_window::restoreFromTray(rt::tray::doubleClick);
            },
        // As a click on 开始, which also ends a pause.
        .start =
            [] {
                if (rt::isLoaded(main_window::kWindowId) && !running()) main_window::startStop();
            },
        .openSettings = &openSettings,
        .steer = [](reminder::Steering steering, int minutes) { return reminder::steer(steering, minutes); },
        // In fields: the launch that asked says them in its own language.
        .status = [] { return reminder::statusFields(reminder::outlookOf(reminder::current())); },
    };
}

}  // namespace app
