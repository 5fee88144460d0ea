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

// Starts watching (again, from scratch) the settings files, their folders,
// and for a file or folder not there yet the nearest folder above that is,
// so that one created later is seen. Nothing wakes while nothing changes.
// When what the files hold has changed, they are read again
// (reloadSettings) and, if the schedule changed, followed is called with
// the one before.
void watchSettings(std::function<void(const Schedule& before)> followed);

// Stops watching.
void stopWatchingSettings();

}  // namespace reminder
