// What the reminder takes from the desktop and a test may give it instead:
// a clock that runs on while the machine sleeps (so a sleep has a length),
// where the notices go, what tells time away, how many milliseconds of it
// make a break for the away_minutes setting and how many are
// short_interval_minutes, and the media players. The program installs
// nothing and uses the desktop's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "away_watch.h"
#include "media_pause.h"
#include "platform/desktop.h"

namespace reminder::detail {

struct Notices {
    std::function<void(const std::string& title, const std::string& body, int seconds,
                       const std::vector<platform::NoticeAction>& actions,
                       std::function<void(const std::string& key)> onAction)>
        show = nullptr;
    std::function<void()> withdraw = nullptr;
};
Notices desktopNotices();

// Watches that feed each change of a source, for as long as they exist.
using AwayFeed = std::function<void(AwayWatch::Source, bool on)>;
using AwaySources = std::function<std::vector<std::unique_ptr<platform::Watch>>(int thresholdMs, AwayFeed feed)>;
// The desktop's: its idle counter, the machine's sleep, the session's lock.
std::vector<std::unique_ptr<platform::Watch>> watchDesktopAway(int thresholdMs, AwayFeed feed);

struct Surroundings {
    std::function<std::int64_t()> wakingClock = nullptr;
    Notices notices{};
    AwaySources awaySources = nullptr;
    std::function<int(int minutes)> awayThreshold = nullptr;
    MediaPause::Players mediaPlayers{};
    // Milliseconds between short breaks for short_interval_minutes.
    std::function<std::int64_t(int minutes)> shortInterval = nullptr;
};

// Installs the parts given; a part left empty keeps what is there.
void install(Surroundings surroundings);

}  // namespace reminder::detail
