// What this copy does for a later launch of the program: the window comes
// forward, --start arms the reminder, and the steering options (postpone,
// skip, a break now, a pause, the status) act on the reminder's state
// object as the person asked.
#pragma once

#include <chrono>
#include <string>

#include "instance.h"

namespace app {

// At each start-up: nothing of an earlier run in this process (a pause)
// carries over.
void resetSteering();

// The hooks the program serves later launches with.
reminder::InstanceHooks instanceHooks();

// One steering option: an empty text once done, else the line that says
// why it cannot be done. Never waits: a break opens from the loop.
std::string steer(reminder::Steering steering, int pauseMinutes);

// The tray menu's first line: 下次休息 14:05, 暂停至 15:30 or 提醒未开始.
std::string trayMenuLine();

// The status line on the wall clock given: "next break at 14:05",
// "paused until 15:30" or "stopped".
std::string status(std::chrono::system_clock::time_point wallNow);

}  // namespace app
