// The program's start-up and exit routines.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Brings up the runtime with both forms, loads the main window (armed, or
// in the tray, as the launch asks), watches the settings files and runs the
// message loop until the last window has gone; returns 0. With
// `pauzio --settings` only the settings window (live_settings.h).
int startUp();

// Called once by the runtime during the orderly shut-down.
void exitRoutine();

// What the fatal-error box shows for its title or a runtime message: in the
// `language` setting's language, else as written.
std::string errorBoxText(std::string_view text);

}  // namespace app
