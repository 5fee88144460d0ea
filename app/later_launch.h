// What this copy does for a later launch of the program: the window comes
// forward, --start arms the reminder, --settings opens the settings window,
// and the steering options take the reminder's one road of steering.
#pragma once

#include "instance.h"

namespace app {

// The hooks the program serves later launches with.
reminder::InstanceHooks instanceHooks();

// The program's own steps that the reminder presses: a click on
// Start/Stop, and the break window closed by the person's steering.
void pressStartStop();
void closeBreak();

}  // namespace app
