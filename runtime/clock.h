// Where time comes from: real Qt timers and event loops, or the simulated
// clock of the tests. The runtime sees only this interface.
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
// The simulated clock; onStarved is called when nothing is left to run.
std::unique_ptr<Clock> makeSimulatedClock(std::function<void()> onStarved);

// Drops every pending entry of the simulated clock (tests starting afresh).
void clearSimulatedSchedule();

}  // namespace rt::detail
