// The hooks of schedule_seams.h: the launch's schedule written before the
// program starts, and stand-ins for the desktop's away sources and notices
// installed through the runtime's one injection point.
#include "schedule_seams.h"

#include <utility>

#include "hold_watch.h"
#include "surroundings.h"

namespace rt::testing {
namespace {

namespace detail = reminder::detail;
namespace platform = reminder::platform;

// The feed of the stand-in sources while the program watches time away.
detail::AwayFeed g_feed;
// The buttons of the notice shown last.
std::function<void(const std::string&)> g_noticeAction;

// Watches nothing: setAway tells the program instead.
class StandInWatch final : public platform::Watch {
public:
    ~StandInWatch() override { g_feed = nullptr; }
};

std::vector<std::unique_ptr<platform::Watch>> watchStandIns(int, detail::AwayFeed feed) {
    g_feed = std::move(feed);
    std::vector<std::unique_ptr<platform::Watch>> watches;
    watches.push_back(std::make_unique<StandInWatch>());
    return watches;
}

}  // namespace

void overrideSchedule(std::optional<reminder::Schedule> settings) {
    const reminder::Schedule chosen = settings.value_or(reminder::Schedule{});
    reminder::Launch launch = reminder::launch();
    launch.schedule.noticeSeconds = chosen.noticeSeconds;
    launch.schedule.awayMinutes = chosen.awayMinutes;
    launch.schedule.allScreens = chosen.allScreens;
    launch.schedule.shortIntervalMinutes = chosen.shortIntervalMinutes;
    launch.schedule.shortSeconds = chosen.shortSeconds;
    reminder::setLaunch(launch);
    detail::install({.awaySources = settings ? detail::AwaySources(watchStandIns) : detail::watchDesktopAway});
}

void setAway(AwaySource source, bool on) {
    if (g_feed) g_feed(source, on);
}

void overrideAwayThreshold(std::optional<int> milliseconds) {
    detail::install({.awayThreshold = [milliseconds](int minutes) { return milliseconds.value_or(minutes * 60'000); }});
}

void overrideHoldMinute(int milliseconds) { detail::setHoldMinute(milliseconds); }

void overrideShortMinute(int milliseconds) {
    detail::install({.shortInterval = [milliseconds](int minutes) { return std::int64_t{minutes} * milliseconds; }});
}

void setNoticeObserver(std::function<void(int)> observer) {
    g_noticeAction = nullptr;
    if (!observer) {
        detail::install({.notices = detail::desktopNotices()});
        return;
    }
    detail::install({.notices = {.show =
                                     [observer](const std::string&, const std::string&, int seconds,
                                                const std::vector<platform::NoticeAction>&,
                                                std::function<void(const std::string&)> onAction) {
                                         g_noticeAction = std::move(onAction);
                                         observer(seconds);
                                     },
                                 .withdraw = [observer] { observer(0); }}});
}

void clickNoticeButton(const std::string& key) {
    if (g_noticeAction) g_noticeAction(key);
}

}  // namespace rt::testing
