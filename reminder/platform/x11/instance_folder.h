// The folder and the lock files by which the copies of the program in one
// session see each other (instance_marker.cpp). Another user must neither
// reach the files nor keep a launch waiting: the folder is the user's
// alone (the runtime folder, or one the program makes for the user under
// the temporary folder), and a name there that is not a regular file of
// the user's is refused, never opened for reading as a pipe would be.
// Plain POSIX calls; nothing here blocks.
#pragma once

#include <string>
#include <string_view>

namespace reminder::x11 {

struct PrivateFolder {
    int fd = -1;          // open for the process's life; -1: no folder
    std::string path;     // the folder, or the one that was refused
    std::string refusal;  // why it was refused (empty when fd >= 0)
};

// $XDG_RUNTIME_DIR when it is the user's alone; else $TMPDIR/pauzio-UID
// (/tmp by default), made 0700 if missing, and refused unless it is a
// folder, not a link, of the user's with no access for anyone else.
PrivateFolder openPrivateFolder();

// Why a folder open at fd is not the user's alone; empty when it is.
std::string notPrivate(int fd);

// Opens (making it 0600 if missing) the lock file `name` in the folder and
// takes a lock on it without waiting: LOCK_SH or LOCK_EX of flock(2). A
// shared lock waits a moment for a holder that only looks (a launch, a
// clean-up) to let go. Refuses anything but a regular file of the user's.
// Returns the descriptor, or -1: refused, held by another, or an error.
int lockFileIn(int folder, const std::string& name, int operation);

// Removes the lock files in the folder whose names start and end so (but
// `keep`) that no process holds: those of sessions that are over.
void sweepUnheld(int folder, std::string_view prefix, std::string_view suffix, const std::string& keep);

// Whether the name in the folder still is the file open at fd (a clean-up
// may have removed it between the open and the lock).
bool stillNamed(int folder, const std::string& name, int fd);

}  // namespace reminder::x11
