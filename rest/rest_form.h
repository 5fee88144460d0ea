// The rest window: its form, its units and its handlers.
#pragma once

#include <cstdint>

#include "form.h"
#include "units.h"

namespace rest {

inline constexpr rt::WindowId kWindowId = 2;

// The units, named for their job; the form keeps the designer's names
// (时钟1, 标签1) as their object names.
inline constexpr rt::UnitRef restWindow{kWindowId, rt::kWindowUnit};
inline constexpr rt::UnitRef countdownTimer{kWindowId, 1};
inline constexpr rt::UnitRef countdownLabel{kWindowId, 2};

// Built at each start-up from this run's schedule.
const rt::FormDescription& form();

// The native handle of the current rest window; it goes stale when the
// window closes, until the next one is created.
extern std::uintptr_t restWindowHandle;

void onCreated();
void onPositionChanged();
void onSizeChanged();

// Full-screen placement and label centring.
void placeFullScreen();
void centreLabel();

// The label's left or top for a window and label extent: half the
// difference, computed in floating point and truncated toward zero.
int centredOffset(int windowExtent, int labelExtent);

}  // namespace rest
