// The reminder hooked into the runtime: its state object on the reminder
// timer, the notice before a break, time away counted as a break, and the
// other monitors covered and the music paused during a break. Each
// addition is off unless the settings turn it on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "launch.h"
#include "reminder.h"
#include "units.h"

namespace reminder {

// Which timer is the reminder's and which window is the break, and the
// texts of the notice.
struct Targets {
    rt::UnitRef reminderTimer{-1, -1};
    rt::WindowId breakWindow = -1;
    std::string_view noticeTitle{};
    // The notice's text for the seconds left, and its two buttons' labels
    // (postpone by N minutes, skip).
    std::string (*noticeText)(int seconds) = nullptr;
    std::string (*postponeText)(int minutes) = nullptr;
    std::string (*skipText)() = nullptr;
    // The notice's text while a break waits for a presentation's end.
    std::string (*heldText)() = nullptr;
    // What the program does for the person's steering: its own click on
    // Start/Stop (a pause's Stop, and its Start at the end), and closing
    // the break that is up. Null: nothing pressed, nothing closed.
    void (*pressStartStop)() = nullptr;
    void (*closeBreak)() = nullptr;
};

// Takes noticeSeconds, awayMinutes, allScreens, holdWhileFullScreen,
// holdWhileInCall, holdLimitMinutes and pauseMedia of the schedule. Called
// before the start window is loaded; again with new settings, from the
// next break on.
void attach(const Schedule& schedule, const Targets& targets);

// A notice that the program runs where nothing else shows it (a start in
// the tray where there is none); a click on it calls onOpen.
void announce(const std::string& title, const std::string& body, std::function<void()> onOpen);

// New settings while the program runs: the live reminder's notice and the
// bound of a held break at once, the covers from the next break, and time
// away watched afresh only when away_minutes changed (a watch that is kept
// keeps what it has seen).
void followSettings(const Schedule& schedule);

// The reminder of the loaded reminder timer, or null.
Reminder* current();

// Whether the break window is up, and closing it as the person's steering
// asked (the program's own way, from the targets).
bool breakIsUp();
void closeBreak();

// Whether a short break is up, and closing it as the person's steering
// asked.
bool shortBreakIsUp();
void closeShortBreak();

}  // namespace reminder
