// What the tests do differently where the operating system differs: the
// one seam of the tests, one implementation per platform, chosen in CMake.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_platform {

// Whether permissions that take a folder's write or entry right away keep
// this process out of it: not for root, and not on Windows, where a
// folder's read-only flag does not stop writes into it.
bool permissionsKeepUsOut();

// Whether the program can find itself without a display to draw on (no
// X server): not on Windows, where its desktop is always there.
bool displayCanBeMissing();

// Whether the person's language comes from the locale variables alone: on
// POSIX; on Windows, with none of them set, the display language decides.
bool languageOnlyFromVariables();

// Sends a POSIX signal to the process; false where there are none.
bool sendSignal(long long pid, int signal);

// Points the program's settings files at two folders of the test's own:
// the person's and the system-wide one. On POSIX through $XDG_CONFIG_HOME
// and $XDG_CONFIG_DIRS, as a person would; on Windows, which gives the
// program its folders whatever the environment says, through QSettings'
// own paths (the shipped program never sets them).
void pointSettingsAt(const QString& own, const QString& system);

// The settings file that the program reads in such a folder:
// pauzio/pauzio.conf on POSIX, pauzio/pauzio.ini on Windows.
QString settingsFileIn(const QString& folder);

// Whether the settings files follow the XDG folders of the environment
// (POSIX); where they do not, the files that the system's own folders give
// when no test has moved them, the person's first.
bool settingsFollowXdg();
QStringList systemSettingsFiles();

// The entry that starts the program with the session, where the system
// keeps it for a person whose settings are in `own` (pointSettingsAt): a
// file in the autostart folder there on POSIX; on Windows the Run key's
// value, which belongs to the whole user (under Wine, the test's own
// prefix), so a test that writes it forgets it again.
bool autostartEntryThere(const QString& own);
void writeAutostartEntry(const QString& own);
void forgetAutostartEntry(const QString& own);
// The command that entry runs at login, and the entry's file (empty where
// it is no file: the Run key).
QString autostartCommand(const QString& own);
QString autostartFile(const QString& own);

// Points a program that the test starts with `env` at the test's `folder`
// for its settings and data, and returns the folder its settings are in
// (for settingsFileIn). On POSIX through the XDG variables, so the settings
// are in `folder`; on Windows its history follows %LOCALAPPDATA% into
// folder/data as there, but its settings stay where Windows names them
// for this user (%APPDATA%; under Wine, in the test's own prefix).
QString pointProgramAt(QProcessEnvironment& env, const QString& folder);

// Why a steering option finds no running copy where the test starts the
// program: no session bus on POSIX (the test turns it off), none on the
// session's pipe on Windows.
QString noRunningCopyReason();

}  // namespace testing_platform
