// Where the settings files are, one file per platform chosen in CMake.
#pragma once

#include <string>
#include <vector>

namespace reminder::platform {

// The settings files, most important first: the person's own, then the
// system-wide ones.
std::vector<std::string> settingsFiles();

// The person's history of breaks, in the person's own data folder.
std::string historyFile();

}  // namespace reminder::platform
