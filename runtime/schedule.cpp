// The schedule around the breaks: the notice a little before each tick of
// the reminder's timer, the restart of that timer once the person is back
// from time away, and the covers over the other monitors during a break.
#include "schedule.h"

#include <QCoreApplication>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "away_watch.h"
#include "preparation.h"
#include "runtime.h"
#include "schedule_internal.h"
#include "schedule_platform.h"

namespace rt::detail {
namespace {

class ReminderTimer;
using TickMaker = std::function<std::unique_ptr<TickSource>(std::function<void()>)>;

// Time that runs on while the machine sleeps, so a sleep has a length.
AwayWatch::Millis bootClock() {
#ifdef CLOCK_BOOTTIME
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<AwayWatch::Millis>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#else
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
#endif
}

struct AroundBreaks {
    rt::Schedule settings;  // noticeSeconds, awayMinutes, allScreens are used
    ScheduleTargets targets{};
    std::unique_ptr<AwayWatch> away;
    std::vector<std::unique_ptr<platform::Watch>> watches;
    ReminderTimer* reminder = nullptr;
    bool noticeShown = false;
    // From the surroundings (clock.h).
    std::function<AwayWatch::Millis()> wakingClock = bootClock;
    Notices notices = desktopNotices();
    AwaySources awaySources = watchDesktopAway;
    std::function<int(int)> awayThreshold = [](int minutes) { return minutes * 60'000; };
};

AroundBreaks& schedule() {
    static AroundBreaks s;
    return s;
}

AwayWatch::Millis awayNow() { return schedule().wakingClock(); }

bool awayNowLongEnough() {
    auto& s = schedule();
    return s.away && s.away->awayLongEnough(awayNow());
}

void showNotice(int seconds) {
    auto& s = schedule();
    s.noticeShown = true;
    s.notices.show(std::string(s.targets.noticeTitle),
                   std::to_string(seconds) + std::string(s.targets.noticeAfterSeconds), seconds);
}

void withdrawNotice() {
    auto& s = schedule();
    if (!s.noticeShown) return;
    s.noticeShown = false;
    s.notices.withdraw();
}

// The reminder's periodic timer with a one-shot companion that comes the
// notice's lead before each of its ticks, re-armed at every tick: the
// ticks themselves keep their grid.
class ReminderTimer final : public TickSource {
public:
    ReminderTimer(Clock& clock, const TickMaker& makeTicks, std::function<void()> onTick)
        : m_onTick(std::move(onTick)) {
        m_ticks = makeTicks([this] { tick(); });
        m_notice = clock.makeTickSource([this] { noticeDue(); });
        schedule().reminder = this;
    }
    ~ReminderTimer() override {
        if (schedule().reminder == this) schedule().reminder = nullptr;
        withdrawNotice();
    }

    void arm(int intervalMs) override {
        m_interval = intervalMs;
        m_ticks->arm(intervalMs);
        armNotice();
    }
    void disarm() override {
        m_interval = 0;
        m_ticks->disarm();
        m_notice->disarm();
        withdrawNotice();
    }

    // The person is back from a break of their own: the next tick comes a
    // whole interval from now.
    void restart() {
        if (m_interval <= 0) return;
        m_ticks->arm(m_interval);
        armNotice();
        withdrawNotice();
    }

private:
    int leadMs() const { return schedule().settings.noticeSeconds * 1000; }

    void armNotice() {
        m_notice->disarm();
        if (leadMs() > 0 && m_interval > leadMs()) m_notice->arm(m_interval - leadMs());
    }

    void noticeDue() {
        m_notice->disarm();
        // Not to nobody, and not over a break that is still up (an interval
        // hardly longer than the notice).
        if (!awayNowLongEnough() && !isLoaded(schedule().targets.breakWindow))
            showNotice(schedule().settings.noticeSeconds);
    }

    void tick() {
        // Armed before the tick's handler runs: it stays inside the break's
        // nested loop until the break is over.
        armNotice();
        // Nobody there for a while: that is a break already, and the timer
        // starts again once the person is back.
        if (awayNowLongEnough()) {
            withdrawNotice();
            return;
        }
        m_onTick();
    }

    std::function<void()> m_onTick;
    std::unique_ptr<TickSource> m_ticks, m_notice;
    int m_interval = 0;
};

void backFromBreak() {
    if (ReminderTimer* reminder = schedule().reminder) reminder->restart();
}

void watchAway(int minutes) {
    auto& s = schedule();
    s.watches.clear();
    s.away.reset();
    if (minutes <= 0) return;
    const int threshold = s.awayThreshold(minutes);
    s.away = std::make_unique<AwayWatch>(threshold, backFromBreak);
    s.watches = s.awaySources(threshold, [](AwayWatch::Source source, bool on) {
        if (AwayWatch* away = schedule().away.get()) away->set(source, on, awayNow());
    });
}

}  // namespace

Notices desktopNotices() { return {.show = platform::showNotice, .withdraw = platform::withdrawNotice}; }

std::vector<std::unique_ptr<platform::Watch>> watchDesktopAway(int thresholdMs, AwayFeed feed) {
    std::vector<std::unique_ptr<platform::Watch>> watches;
    auto keep = [&watches](std::unique_ptr<platform::Watch> watch) {
        if (watch) watches.push_back(std::move(watch));
    };
    auto from = [&feed](AwayWatch::Source source) { return [feed, source](bool on) { feed(source, on); }; };
    keep(platform::watchIdle(thresholdMs, from(AwayWatch::Source::idle)));
    keep(platform::watchSleep(from(AwayWatch::Source::sleep)));
    keep(platform::watchLock(from(AwayWatch::Source::lock)));
    return watches;
}

void installAroundBreaks(Surroundings& surroundings) {
    auto& s = schedule();
    if (surroundings.wakingClock) s.wakingClock = std::move(surroundings.wakingClock);
    if (surroundings.notices.show && surroundings.notices.withdraw) s.notices = std::move(surroundings.notices);
    if (surroundings.awaySources) s.awaySources = std::move(surroundings.awaySources);
    if (surroundings.awayThreshold) s.awayThreshold = std::move(surroundings.awayThreshold);
}

std::unique_ptr<TickSource> makeUnitTimer(Clock& clock, UnitRef unit, std::function<void()> onTick) {
    const auto& s = schedule();
    const bool reminder = unit == s.targets.reminderTimer;
    // The ticks themselves also prepare the window they load, ahead of time.
    const TickMaker makeTicks = [&clock, unit](std::function<void()> f) {
        return makePreparingTimer(clock, unit.window, unit.unit, std::move(f));
    };
    if (reminder && (s.settings.noticeSeconds > 0 || s.settings.awayMinutes > 0))
        return std::make_unique<ReminderTimer>(clock, makeTicks, std::move(onTick));
    return makeTicks(std::move(onTick));
}

void scheduleWindowShown(WindowId window) {
    auto& s = schedule();
    if (window != s.targets.breakWindow) return;
    withdrawNotice();
    if (s.settings.allScreens) openScreenCovers(window);
}

void scheduleWindowGone(WindowId window) {
    if (window == schedule().targets.breakWindow) closeScreenCovers();
}

}  // namespace rt::detail

namespace rt {

void setSchedule(const Schedule& settings, const ScheduleTargets& targets) {
    auto& s = detail::schedule();
    static bool stopsAtShutDown = false;
    if (!std::exchange(stopsAtShutDown, true))
        // While the display connection and the buses still exist: a watch
        // ends by telling the X server and the bus.
        qAddPostRoutine([] {
            detail::schedule().watches.clear();
            detail::schedule().away.reset();
        });
    s.settings = settings;
    s.targets = targets;
    s.noticeShown = false;
    detail::watchAway(s.settings.awayMinutes);
}

}  // namespace rt
