// What the runtime offers a layer above it that is not a form: the clock
// every timer runs on, timers of its own, a decorator for one unit's timer,
// an observer of windows shown and gone, a hold on the person's close of a
// window, and covers over the monitors other than the primary one. Plain
// C++: no Qt type shows here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "units.h"

namespace rt {

using Millis = std::int64_t;

// One periodic timer; arm() restarts the count, the first tick one whole
// interval later, and the later ones on the grid of that call.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual void arm(int intervalMs) = 0;
    virtual void disarm() = 0;
};

// Milliseconds on the clock the runtime's timers and loops run on
// (monotonic; simulated in tests).
Millis now();

// The moment a grid armed now counts from: the person's click whose handler
// runs, or now.
Millis armedFrom();

// A timer of the caller's own on that clock.
std::unique_ptr<TickSource> makeTimer(std::function<void()> onTick);

// The timer of one unit, decorated: the runtime hands the decorator a maker
// of the unit's own ticks (which build the window the tick loads ahead of
// time) and the call that raises the unit's tick event; whatever the
// decorator returns is what the unit's interval arms and disarms. Set
// before the unit's window is loaded.
using TickMaker = std::function<std::unique_ptr<TickSource>(std::function<void()> onTick)>;
using TimerDecorator =
    std::function<std::unique_ptr<TickSource>(const TickMaker& makeTicks, std::function<void()> raiseTick)>;
void decorateTimer(UnitRef unit, TimerDecorator decorator);

// Told once a loaded window has been shown (shown true) and once it has
// been destroyed (false, with why it went). Any number of observers, each
// told in the order they came; the number returned takes one away again.
using WindowObserver = std::function<void(WindowId, bool shown, Closed why)>;
int observeWindows(WindowObserver observer);
void stopObservingWindows(int observer);

// While holds() says so, the person cannot close the window: Escape and the
// window manager's close do nothing, and the window ends only by its
// program. Where the window is not shown as it asked to be (no window
// manager runs, or the window manager refused it full screen), the person
// closes it as ever: such a window may hide what they need and they must
// not be stuck behind it. Null: closes as ever.
void holdClosed(WindowId window, std::function<bool()> holds);

// A line of a tray icon's menu: its text (empty: a separator), whether it
// can be chosen, and what choosing it does.
struct TrayMenuItem {
    std::string text;
    bool enabled = true;
    std::function<void()> chosen = nullptr;
};

// The window's tray icon gets a menu, built anew each time it opens; null
// takes it away again. Without one a right click is only the window's tray
// notification, as always.
void setTrayMenu(WindowId window, std::function<std::vector<TrayMenuItem>()> build);

// A line of the layer above under the window's tray tip, after the tip the
// window's handlers give (and its cut); built each time the tip is written
// and when the tray menu opens. Null takes it away again.
void setTrayTipLine(WindowId window, std::function<std::string()> build);
// Writes again every tray tip that has such a line: what it tells changed.
void refreshTrayTips();

// Covers each monitor but the primary one with the window's background
// picture, above everything there, without taking the focus; they follow
// monitors that come and go until uncoverScreens().
void coverOtherScreens(WindowId pictureOf);
void uncoverScreens();

// A short break: a small window centred on the primary monitor (on every
// monitor with everyScreen), above every window, with one line and the
// seconds left under it (secondsText). It takes no keyboard from the
// window the person types in until it is clicked; it closes by itself
// once its seconds are over, or earlier with its close button or Escape,
// and `ended` is told why (not when a later show replaces it).
struct ShortBreak {
    std::string line;
    int seconds = 20;
    std::string (*secondsText)(int seconds) = nullptr;
    bool everyScreen = false;
    std::function<void(Closed why)> ended = nullptr;
};
// Builds its windows ahead, hidden, so that showing one costs no more than
// mapping it; kept until the screens change or closeShortBreak(atShutDown).
void prepareShortBreak(bool everyScreen);
void showShortBreak(ShortBreak shortBreak);
bool shortBreakShown();
void closeShortBreak(Closed why);

}  // namespace rt
