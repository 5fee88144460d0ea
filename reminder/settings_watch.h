// The settings files watched while the program runs: an edit (by the
// settings window, an editor, an administrator) is read again and taken at
// once, with this run's command-line values still over the files.
#pragma once

#include <functional>

#include "launch.h"

namespace reminder {

// How long the files must stay quiet after a change before they are read:
// an editor that truncates and then writes is read once, whole.
inline constexpr int kSettingsQuietMs = 250;

// The longest a change waits to be read while the files never stay quiet
// (a program that rewrites them again and again): from the first change
// not read yet.
inline constexpr int kSettingsLongestWaitMs = 1000;

// Starts watching (again, from scratch) the settings files, their folders,
// and for a file or folder not there yet the nearest folder above that is,
// so that one created later is seen. Nothing wakes while nothing changes.
// Saves of the person's file cut short in an earlier run are cleaned up.
// When what the files hold has changed, they are read again
// (reloadSettings) and, if the schedule changed, followed is called with
// the one before.
void watchSettings(std::function<void(const Schedule& before)> followed);

// Stops watching.
void stopWatchingSettings();

}  // namespace reminder
