#include "live_settings.h"

#include <utility>

#include "around_breaks.h"
#include "embedded.h"
#include "main_form.h"
#include "runtime.h"
#include "settings_window.h"

namespace app {
namespace {

bool armed() {
    return rt::readText(main_window::startStopButton, rt::prop::buttonCaption) == main_window::kStopCaption;
}

// Stop, then Start, which arms with this run's interval; a paused reminder
// waits until the same moment as before.
void armAgain() {
    const reminder::Reminder* reminder = reminder::current();
    const auto pausedUntil = reminder ? reminder->pausedUntil() : std::nullopt;
    main_window::startStop();
    main_window::startStop();
    if (reminder::Reminder* live = reminder::current(); live && pausedUntil) live->pause(*pausedUntil - rt::now());
}

std::function<std::vector<rt::TrayMenuItem>()>& trayMenuBuilder() {
    static std::function<std::vector<rt::TrayMenuItem>()> build;
    return build;
}

void followTrayMenu(bool on) { rt::setTrayMenu(main_window::kWindowId, on ? trayMenuBuilder() : nullptr); }

}  // namespace

void offerTrayMenu(std::function<std::vector<rt::TrayMenuItem>()> build) {
    trayMenuBuilder() = std::move(build);
    followTrayMenu(reminder::launch().schedule.trayMenu);
}

void openSettings() {
    reminder::openSettingsWindow(
        {.reminderLine = [] { return reminder::reminderLine(reminder::current(), rt::now()); }});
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
