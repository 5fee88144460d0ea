// Where time comes from: real Qt timers and event loops by default. The
// runtime sees only this interface, so tests can run it on a clock of their
// own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "away_watch.h"
#include "schedule_platform.h"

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

// Where the notice before a break goes.
struct Notices {
    std::function<void(const std::string& title, const std::string& body, int seconds)> show = nullptr;
    std::function<void()> withdraw = nullptr;
};
Notices desktopNotices();

// What tells the runtime that the person is away: watches that feed each
// change of a source, and go on watching for as long as they exist.
using AwayFeed = std::function<void(AwayWatch::Source, bool on)>;
using AwaySources = std::function<std::vector<std::unique_ptr<platform::Watch>>(int thresholdMs, AwayFeed feed)>;
// The desktop's: its idle counter, the machine's sleep, the session's lock.
std::vector<std::unique_ptr<platform::Watch>> watchDesktopAway(int thresholdMs, AwayFeed feed);

// What the runtime takes from its surroundings and a test may give it
// instead: the clock it runs on, and the answer to "has the desktop a
// tray?" (an offscreen platform has none); around the breaks, a clock in
// milliseconds that runs on while the machine sleeps (so a sleep has a
// length), where the notices go, what tells time away, and how many
// milliseconds of it make a break for the away_minutes setting. The program
// installs nothing and runs on Qt's timers, the desktop's tray, the boot
// clock, the desktop's notices and away sources, and whole minutes.
struct Surroundings {
    std::unique_ptr<Clock> clock = nullptr;
    std::function<bool()> trayAvailable = nullptr;
    std::function<std::int64_t()> wakingClock = nullptr;
    Notices notices{};
    AwaySources awaySources = nullptr;
    std::function<int(int minutes)> awayThreshold = nullptr;
};

// The one injection point: installs the parts given, before initialise
// (the parts around the breaks: before the start window is loaded); a part
// left empty keeps what is there.
void install(Surroundings surroundings);

}  // namespace rt::detail
