// What the settings window shows and what saving it does, apart from its
// widgets: the values the files give, and the person's file edited so that
// it holds only what differs from the system-wide files.
#pragma once

#include <string>

#include "launch.h"

namespace reminder::detail {

struct SettingsValues {
    Schedule schedule;
    bool autostart = false;
    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

// The schedule the settings files give (no command line), as the program
// takes it at start, and whether it starts with the session.
SettingsValues valuesInFiles();

// Saves what changed from `shown` to `chosen`: the keys changed, and only
// those, edited in place in the person's settings file as it is at the
// save, a key equal to what the system-wide files give (or the default)
// taken out of it; autostart switched on or off. Empty on success,
// else one line for the window saying what failed. A break that is not
// shorter than the interval is refused and nothing is written.
std::string saveValues(const SettingsValues& shown, const SettingsValues& chosen);

}  // namespace reminder::detail
