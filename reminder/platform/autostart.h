// Starting with the session: one small seam, one file per platform, chosen
// in CMake (a freedesktop autostart entry; the Run key on Windows).
#pragma once

#include <string>

namespace reminder::platform {

struct AutostartResult {
    bool ok = false;
    std::string message;  // one line for the person: what was done, or why not
};

// Writes (on) or removes (off) the entry that starts this program with the
// session as "pauzio --start --hidden".
AutostartResult setAutostart(bool on);

// Whether that entry is there now.
bool autostartEnabled();

}  // namespace reminder::platform
