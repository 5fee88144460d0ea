// The command line, parsed before any display is opened.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "launch.h"

namespace reminder::detail {

// What --history sums up without a number of days, and at most.
inline constexpr int kHistoryDays = 7;
inline constexpr int kMostHistoryDays = 366;

struct CommandLine {
    enum class Action { run, help, version, autostartOn, autostartOff, history, usageError };
    Action action = Action::run;
    std::string error;  // for usageError: one line, without the program's name
    bool start = false;
    bool hidden = false;
    bool settings = false;                // the settings window: in the running copy, or alone
    bool script = false;                  // --status and --history in their fields for scripts
    Steering steering = Steering::none;   // handed to the running copy
    int pauseMinutes = 0;                 // for --pause
    int historyDays = kHistoryDays;       // for --history
    std::map<std::string, int> schedule;  // settings key -> value, for --interval and --break
};

// The arguments after the program's name. Qt's own options (-platform,
// -display, -session, ...) are let through for the application object.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The text of --help, in the sections of a manual page.
std::string helpText();

// The line --version prints.
std::string versionLine();

}  // namespace reminder::detail
