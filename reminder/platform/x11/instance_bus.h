// The two sides of one copy per session on the session bus, shared by the
// launch that hands over (instance_dbus.cpp) and the copy that serves it
// (instance_served.cpp): the names on the bus and the call that carries a
// launch to the running copy.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "launch.h"

namespace reminder::x11 {

inline const QString kName = QStringLiteral("io.github.pauzio.Pauzio");
inline const QString kPath = QStringLiteral("/io/github/pauzio/Pauzio");
inline const QString kApplication = QStringLiteral("org.freedesktop.Application");
inline const QString kOwn = QStringLiteral("io.github.pauzio.Pauzio");
inline const QString kRefused = QStringLiteral("io.github.pauzio.Pauzio.Error.Refused");
// A copy busy for longer than this does not answer; a launch does not wait on.
inline constexpr int kAnswerMs = 5000;

void printLine(std::FILE* stream, const std::string& line);

// Hands the launch to the copy that owns the name, printing what it
// answers. Returns the exit code, or nothing where no copy takes it (then
// this process runs the program): none owns the name, or its owner does
// not answer, or is another program.
std::optional<int> handTo(QDBusConnection& bus, const Launch& launch);

// Whether the owner of the name has left a call unanswered, or is not a
// copy of the program: this process then runs on its own, without the
// name and without asking again.
bool runsAlone();

// Runs the hook (which shows a window) once Qt's X time is the server's
// now, so that the window manager takes the activation as the person's
// launch; at once where Qt does not run on X11.
void atLaunchTime(std::function<void()> hook);

// Whether no copy of the program runs in this session, by a lock every
// copy holds (instance_marker.cpp); if so, this process now holds it too.
// False where that cannot be told: the bus is asked then.
bool noCopyRuns();

// This process runs the program: later launches see that a copy runs.
void markRunning();

}  // namespace reminder::x11
