// The settings window: every key of the settings table, autostart, and in
// a running copy the time of the next break. It saves into the person's
// settings file, edited in place; a running copy watches that file and
// takes the new values at once. Plain C++ here; Qt Widgets inside.
#pragma once

#include <functional>
#include <string>

#include "reminder.h"

namespace reminder {

struct SettingsWindowHooks {
    // Set where a copy of the program runs: the line about its reminder
    // ("下次休息 14:05"), asked each time the window is opened. Null: no
    // copy runs and there is no such line.
    std::function<std::string()> reminderLine;
};

// Opens the settings window and returns; an open one is brought forward
// with its line asked again. It goes when it is closed.
void openSettingsWindow(const SettingsWindowHooks& hooks);

// The texts changed language: an open window with nothing changed in it is
// made again in its place, in the new language. One with the person's
// changes stays as it is, so that nothing they typed is lost; it reads the
// new language when it is next opened.
void remakeSettingsWindow();

// Opens it and returns once it has gone (pauzio --settings on its own).
void runSettingsWindow(const SettingsWindowHooks& hooks);

}  // namespace reminder
