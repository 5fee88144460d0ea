#include "live_settings.h"

#include <utility>

#include "around_breaks.h"
#include "embedded.h"
#include "main_form.h"
#include "runtime.h"
#include "settings_window.h"
#include "status_line.h"

namespace app {
namespace {

bool armed() {
    return rt::readText(main_window::startStopButton, rt::prop::buttonCaption) == main_window::kStopCaption;
}

// Stop, then Start, which arms with this run's interval. A paused reminder
// is stopped meanwhile and is left alone: its pause ends with Start, which
// takes the new interval then.
void armAgain() {
    main_window::startStop();
    main_window::startStop();
}

std::function<std::vector<rt::TrayMenuItem>()>& trayMenuBuilder() {
    static std::function<std::vector<rt::TrayMenuItem>()> build;
    return build;
}

std::string nextBreakTip() { return reminder::outlookLine(reminder::outlookOf(reminder::current())); }

// The tray menu, and under the handlers' three tip lines the next break
// where people look, both with tray_menu alone.
void followTrayMenu(bool on) {
    rt::setTrayMenu(main_window::kWindowId, on ? trayMenuBuilder() : nullptr);
    rt::setTrayTipLine(main_window::kWindowId, on ? &nextBreakTip : nullptr);
}

}  // namespace

void offerTrayMenu(std::function<std::vector<rt::TrayMenuItem>()> build) {
    trayMenuBuilder() = std::move(build);
    followTrayMenu(reminder::launch().schedule.trayMenu);
}

void openSettings() {
    reminder::openSettingsWindow(
        {.reminderLine = [] { return reminder::outlookLine(reminder::outlookOf(reminder::current())); }});
}

int settingsOnly() {
    // No form: the runtime only gives the window its icon.
    rt::initialise({}, {.windowIcon = assets::programIcon()});
    reminder::runSettingsWindow({});
    return 0;
}

void followSettings(const reminder::Schedule& before) {
    if (!rt::isLoaded(main_window::kWindowId)) return;
    const reminder::Schedule& schedule = reminder::launch().schedule;
    reminder::followSettings(schedule);
    if (schedule.trayMenu != before.trayMenu) followTrayMenu(schedule.trayMenu);
    if (schedule.intervalMinutes != before.intervalMinutes && armed()) armAgain();
    rt::writeText(main_window::informationBox, rt::prop::editText, main_window::informationText(schedule));
}

}  // namespace app
