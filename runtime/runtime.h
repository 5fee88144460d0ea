// The runtime's operations: everything the program does with windows,
// controls, timers, the tray and the message loop goes through here. The
// program sees no Qt type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "units.h"

namespace rt {

// The executable's own resources: the icon used as the window icon of every
// window (decoded from an ICO file's bytes), and the fatal-error box's texts
// in the person's language: given the box's title "错误" or one of its
// messages, what the box shows (null, or before initialise: as written).
struct Resources {
    std::span<const unsigned char> windowIcon;
    std::string (*errorBoxText)(std::string_view text) = nullptr;
};

// Creates the application object, calls startUp, then performs the orderly
// shut-down (no more events, the exit routine once) and returns the exit code.
int runProgram(int argc, char** argv, int (*startUp)());

void initialise(std::vector<const FormDescription*> forms, Resources resources = {});
void registerExitRoutine(void (*routine)());
void loadStartWindow(WindowId window);
void runMessageLoop();

// Loads a window; loading a loaded window restores or activates it. A modal
// load returns only once the window is destroyed (or a quit request waits).
bool loadWindow(WindowId window, std::optional<WindowId> parent, bool modal);

// Requests the window's destruction once the running handler has returned;
// the observers of windows are told why it went.
void destroy(WindowId window, Closed why = Closed::byProgram);

bool isLoaded(WindowId window);

std::int32_t readInt(UnitRef unit, int property);
bool readBool(UnitRef unit, int property);
std::string readText(UnitRef unit, int property);
void writeInt(UnitRef unit, int property, std::int32_t value);
void writeBool(UnitRef unit, int property, bool value);
void writeText(UnitRef unit, int property, std::string_view value);

// Windows in screen coordinates, units in their window's client coordinates.
void move(UnitRef unit, int left, int top, std::optional<int> width = std::nullopt,
          std::optional<int> height = std::nullopt);

int screenWidth();
int screenHeight();

// The window's native handle (an X11 window id, an HWND).
std::uintptr_t windowHandle(UnitRef unit);

// Puts the window into the always-on-top band and asks for it to be
// activated, without moving or resizing it.
void placeAlwaysOnTop(std::uintptr_t handle);

// Adds, replaces or (both omitted) removes the window's one tray icon. The tip
// is cut to 62 bytes, never inside a character. Returns whether an icon is
// now shown in a tray: false where the desktop has no tray.
bool trayIcon(WindowId window, std::optional<std::span<const unsigned char>> icon, std::optional<std::string_view> tip);
// Whether the window has a tray icon now (given, and not removed).
bool trayIconShown(WindowId window);

// Integer division of two numbers: the quotient truncated toward zero, and
// the remainder with the dividend's sign. A zero divisor is a fatal run-time
// error ("除数为零").
double divide(double dividend, double divisor);
double remainder(double dividend, double divisor);

// Shows the error box and ends the process with 255, without the exit routine.
[[noreturn]] void fatalError(std::string_view message);

// The lookup of the program's catalogue, (context, English text) to the text
// in the language in use, for the runtime's own lines on standard error. Set
// it before anything else runs; without one they read as written.
using TextLookup = std::string (*)(const char* context, const char* source);
void setTextLookup(TextLookup lookup);

}  // namespace rt
