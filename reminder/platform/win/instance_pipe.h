// The two sides of one copy per session on Windows: the copy that runs
// serves a named pipe that only this user's session can open; a later
// launch connects to it and makes one call per connection, a line each
// way. The call is "status", "activate", "action NAME" or "steer NAME
// MINUTES"; the answer "ok TEXT" or "no TEXT", where TEXT is the line to
// print (the status, what a steering verb did, or why it was refused).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "launch.h"

namespace reminder::win {

// A copy busy for longer than this does not answer; a launch does not wait on.
inline constexpr DWORD kAnswerMs = 5000;
// The longest call or answer line taken, with its newline.
inline constexpr std::size_t kLongestLine = 1024;

// \\.\pipe\pauzio-<session id>-<hash of the user's SID>; empty if the
// process's user cannot be told.
std::wstring pipeName();

// A security descriptor that lets only this process's user open the pipe;
// null if it cannot be made (then no pipe is served). LocalFree it.
PSECURITY_DESCRIPTOR ownerOnly();

// Whether the process that serves the pipe runs as this user in this
// session: a pipe of the name that another account made first is no copy
// of this person's.
bool servedByThisUser(HANDLE pipe);

void printLine(std::FILE* stream, const std::string& line);

// Hands the launch to the copy that serves the pipe, printing what it
// answers. Returns the exit code, or nothing where no copy takes it (then
// this process runs the program).
std::optional<int> handTo(const Launch& launch);

}  // namespace reminder::win
