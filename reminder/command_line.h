// The command line, parsed before any display is opened.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace reminder::detail {

struct CommandLine {
    // settings: the settings window alone (the other options of a run are
    // left unused).
    enum class Action { run, help, version, autostartOn, autostartOff, usageError, settings };
    Action action = Action::run;
    std::string error;  // for usageError: one line, without the program's name
    bool start = false;
    bool hidden = false;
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
