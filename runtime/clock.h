// Where time comes from: real Qt timers and event loops by default. The
// runtime sees only this interface, so tests can run it on a clock of their
// own.
#pragma once

#include <functional>
#include <memory>

namespace rt::detail {

// One periodic timer; arm() restarts the count, the first tick one whole
// interval later.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual void arm(int intervalMs) = 0;
    virtual void disarm() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<TickSource> makeTickSource(std::function<void()> onTick) = 0;
    // Runs a message loop, nested or not, until done() holds.
    virtual void run(const std::function<bool()>& done) = 0;
    // Makes running loops look at their done() again.
    virtual void wake() = 0;
};

std::unique_ptr<Clock> makeQtClock();

// What the runtime takes from its surroundings and a test may give it
// instead: the clock it runs on, and the answer to "has the desktop a
// tray?" (an offscreen platform has none). The program installs nothing and
// runs on Qt's timers and the desktop's tray.
struct Surroundings {
    std::unique_ptr<Clock> clock = nullptr;
    std::function<bool()> trayAvailable = nullptr;
};

// The one injection point: installs the parts given, before initialise;
// a part left empty keeps what is there.
void install(Surroundings surroundings);

}  // namespace rt::detail
