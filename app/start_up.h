// The program's start-up and exit routines.
#pragma once

namespace app {

// Brings up the runtime with both forms, loads the main window (armed, or
// in the tray, as the launch asks), watches the settings files and runs the
// message loop until the last window has gone; returns 0. With
// `pauzio --settings` only the settings window (live_settings.h).
int startUp();

// Called once by the runtime during the orderly shut-down.
void exitRoutine();

}  // namespace app
