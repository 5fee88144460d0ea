// The XDG base directories the settings and the autostart entry live in.
#pragma once

#include <string>

namespace reminder::platform {

// The person's own configuration folder: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
std::string configHome();

}  // namespace reminder::platform
