// The main window's handlers: the Start/Stop button, the hourly timer and
// the tray presence. The reminder's state is the button's caption together
// with the timer's interval.
#include <string>

#include "embedded.h"
#include "launch.h"
#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"

namespace main_window {
namespace {

// The program icon with the title and the tip tail; false where the desktop
// has no tray.
bool showTrayIcon() {
    const std::string tip = rt::readText(mainWindow, rt::prop::windowTitle) + tipTail();
    return rt::trayIcon(kWindowId, assets::programIcon(), tip);
}

}  // namespace

void minimiseToTray() {
    if (rt::readInt(mainWindow, rt::prop::windowPosition) != rt::position::minimised) return;
    // Without a tray the window stays minimised on the taskbar: hidden, it
    // could never be brought back.
    if (showTrayIcon()) rt::writeBool(mainWindow, rt::prop::visible, false);
}

bool startInTray() {
    // The window was loaded hidden. With a tray it just stays hidden, where
    // a minimised window ends up; shown minimised first, X11 would keep its
    // iconic start hint and iconify it again when the tray brings it back.
    if (showTrayIcon()) return true;
    rt::writeInt(mainWindow, rt::prop::windowPosition, rt::position::minimised);
    return false;
}

void retellTrayTip() {
    if (rt::trayIconShown(kWindowId)) showTrayIcon();
}

void removeTrayIcon() { rt::trayIcon(kWindowId, std::nullopt, std::nullopt); }

void restoreFromTray(std::int32_t notification) {
    if (notification != rt::tray::doubleClick) return;
    // Shown first: restoring acts only on a visible window.
    rt::writeBool(mainWindow, rt::prop::visible, true);
    rt::writeInt(mainWindow, rt::prop::windowPosition, rt::position::normal);
}

void startStop() {
    if (rt::readText(startStopButton, rt::prop::buttonCaption) == startCaption()) {
        rt::writeInt(hourlyTimer, rt::prop::timerInterval, armedInterval());
        rt::writeText(startStopButton, rt::prop::buttonCaption, stopCaption());
    } else {
        rt::writeInt(hourlyTimer, rt::prop::timerInterval, 0);
        rt::writeText(startStopButton, rt::prop::buttonCaption, startCaption());
    }
}

std::int32_t armedInterval() { return reminder::launch().schedule.intervalMinutes * 60'000; }

void openRestWindow() { rt::loadWindow(rest::kWindowId, std::nullopt, true); }

}  // namespace main_window
