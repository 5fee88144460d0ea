// Where time comes from: real Qt timers and event loops by default. The
// runtime sees only this interface, so tests can run it on a clock of their
// own.
#pragma once

#include <functional>
#include <memory>

#include "hooks.h"

namespace rt::detail {

using rt::TickSource;

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TickSource> makeTickSource(std::function<void()> onTick) = 0;
    // Runs a message loop, nested or not, until done() holds.
    virtual void run(const std::function<bool()>& done) = 0;
    // Makes running loops look at their done() again.
    virtual void wake() = 0;
    // Milliseconds, monotonic: the moment the timers count from.
    virtual Millis now() = 0;
};

std::unique_ptr<Clock> makeQtClock();

// What the runtime takes from its surroundings and a test may give it
// instead: the clock it runs on, the answer to "has the desktop a tray?"
// (an offscreen platform has none), and the interval a unit's timer runs
// at for the interval the program writes (a quick hour for end-to-end runs
// of the real program). The program installs nothing and runs on Qt's
// timers, the desktop's tray and its own intervals.
struct Surroundings {
    std::unique_ptr<Clock> clock = nullptr;
    std::function<bool()> trayAvailable = nullptr;
    std::function<int(int)> rewriteInterval = nullptr;
};

// The one injection point: installs the parts given, before initialise; a
// part left empty keeps what is there.
void install(Surroundings surroundings);

}  // namespace rt::detail
