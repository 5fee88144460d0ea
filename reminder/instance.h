// One copy of the program per session. The copy that runs offers itself on
// the desktop's message bus; a later launch hands what it was asked for to
// that copy and ends, and the steering options (postpone, skip, a break
// now, a pause, the status) only ever act on it. Where there is no such
// bus, every copy runs alone, as before. Plain C++: the bus stays inside.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "launch.h"
#include "steering.h"

namespace reminder {

// What the running copy does for a later launch. Each call comes from the
// message loop and must not block (a break opens from the loop, not from
// inside the call). A steering call says whether it was done, with the
// line that says what happened, or why it cannot be done; the launch that
// asked prints it, and ends with 1 for a refusal.
struct InstanceHooks {
    std::function<void()> show;          // a plain second launch: the window comes forward
    std::function<void()> start;         // --start: armed, as a Start click does, if stopped
    std::function<void()> openSettings;  // --settings; null: the copy has no settings window
    std::function<Steered(Steering, int pauseMinutes)> steer;
    std::function<std::string()> status;  // "next break at 14:05", "paused until 15:30", "stopped"
};

// Before the display is opened: hands this launch over to the copy that
// runs, if any. Returns the exit code when this process should end now (0
// once handed over; 1 with a line on standard error where a steering
// option finds no copy, or the copy refuses), or ends the process with it
// where the platform needs that; nothing when this process is to run the
// program itself.
std::optional<int> handOver(const Launch& launch);

// At start-up, before the first window: offers this copy to later
// launches. Another copy that started at the same moment may have won;
// this launch is then handed over to it and the exit code returned.
std::optional<int> serve(const Launch& launch, InstanceHooks hooks);

}  // namespace reminder
