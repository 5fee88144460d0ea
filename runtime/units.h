// Property and event numbers of the runtime's units, as named constants so
// that handlers read as words rather than as numbers.
#pragma once

#include <cstdint>

namespace rt {

using WindowId = std::int32_t;
using UnitId = std::int32_t;

// Names a window (unit 0) or one control on a window (units 1, 2, ... in the
// order of the window's form description).
struct UnitRef {
    WindowId window = 0;
    UnitId unit = 0;
    friend bool operator==(const UnitRef&, const UnitRef&) = default;
};

inline constexpr UnitId kWindowUnit = 0;

namespace prop {
// Common to every kind of unit.
inline constexpr int left = 0;    // outer, pixels
inline constexpr int top = 1;     // outer, pixels
inline constexpr int width = 2;   // outer, pixels
inline constexpr int height = 3;  // outer, pixels
inline constexpr int tag = 4;
inline constexpr int visible = 5;
inline constexpr int disabled = 6;
inline constexpr int mousePointer = 7;
// Windows.
inline constexpr int windowTitle = 8;
inline constexpr int windowPosition = 18;  // 0 normal, 2 minimised, 3 maximised
// Buttons.
inline constexpr int buttonCaption = 10;
// Labels.
inline constexpr int labelCaption = 8;
// Edit boxes: the whole text, lines ending in CR LF.
inline constexpr int editText = 8;
// Timers.
inline constexpr int timerInterval = 8;  // milliseconds, 0 = stopped
}  // namespace prop

// Values of the window position property.
namespace position {
inline constexpr int normal = 0;
inline constexpr int minimised = 2;
inline constexpr int maximised = 3;
}  // namespace position

namespace event {
// Windows.
inline constexpr int creation = 0;
inline constexpr int queryClose = 1;
inline constexpr int beingDestroyed = 2;
inline constexpr int positionChanged = 3;
inline constexpr int sizeChanged = 4;
inline constexpr int trayNotification = 9;  // one integer argument
// Buttons.
inline constexpr int click = 0;
// Timers.
inline constexpr int tick = 0;
}  // namespace event

// Arguments of the tray notification event.
namespace tray {
inline constexpr int click = 1;
inline constexpr int doubleClick = 2;
inline constexpr int rightClick = 3;
}  // namespace tray

// Why a window went: destroyed by its own program (a countdown's end),
// closed by the person (Escape, its close button), closed by a layer above
// for the person's steering, or gone as the program ended.
enum class Closed { byProgram, byPerson, bySteering, atShutDown };

}  // namespace rt
