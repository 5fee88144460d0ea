#include "live_settings.h"

#include <utility>

#include "around_breaks.h"
#include "embedded.h"
#include "main_form.h"
#include "runtime.h"
#include "settings_window.h"
#include "start_up.h"
#include "status_line.h"
#include "texts.h"

namespace app {
namespace {

bool armed() {
    return rt::readText(main_window::startStopButton, rt::prop::buttonCaption) == main_window::stopCaption();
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

// The main window's caption and tray tip in the new language at once, and
// the settings window made again unless the person has changed something in
// it; the tray menu and the notices are made afresh each time anyway, and a
// break that is up keeps its label.
void followLanguage(const std::string& language) {
    // The caption is the reminder's state: read it in the language it was
    // written in, before the change.
    const bool wasArmed = armed();
    reminder::useLanguage(language);
    rt::writeText(main_window::startStopButton, rt::prop::buttonCaption,
                  wasArmed ? main_window::stopCaption() : main_window::startCaption());
    main_window::retellTrayTip();
    reminder::remakeSettingsWindow();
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
    rt::initialise({}, {.windowIcon = assets::programIcon(), .errorBoxText = &errorBoxText});
    reminder::runSettingsWindow({});
    return 0;
}

void followSettings(const reminder::Schedule& before) {
    if (!rt::isLoaded(main_window::kWindowId)) return;
    const reminder::Schedule& schedule = reminder::launch().schedule;
    reminder::followSettings(schedule);
    if (schedule.trayMenu != before.trayMenu) followTrayMenu(schedule.trayMenu);
    if (schedule.language != before.language) followLanguage(schedule.language);
    if (schedule.intervalMinutes != before.intervalMinutes && armed()) armAgain();
    rt::writeText(main_window::informationBox, rt::prop::editText, main_window::informationText(schedule));
}

}  // namespace app
