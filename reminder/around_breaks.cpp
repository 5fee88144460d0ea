// The reminder on the runtime's two hooks: a decorator for the reminder
// timer's ticks, which puts its state object there, and the observer of
// windows, which withdraws the notice and covers the other monitors while
// the break is up.
#include "around_breaks.h"

#include <QCoreApplication>
#include <string>
#include <utility>
#include <vector>

#include "break_history.h"
#include "hold_watch.h"
#include "hooks.h"
#include "runtime.h"
#include "status_line.h"
#include "steering.h"
#include "surroundings.h"
#include "texts.h"

namespace reminder {
namespace detail {
namespace {

struct AroundBreaks {
    Schedule settings;  // noticeSeconds, awayMinutes, allScreens are used
    Targets targets{};
    std::unique_ptr<AwayWatch> away;
    std::vector<std::unique_ptr<platform::Watch>> watches;
    Reminder* reminder = nullptr;
    // From the surroundings.
    std::function<AwayWatch::Millis()> wakingClock = platform::wakingClock;
    // The clock that stops in sleep: the desktop's where the runtime's runs
    // on in sleep.
    std::function<AwayWatch::Millis()> runningClock =
        platform::runningClock() ? std::function<AwayWatch::Millis()>(platform::runningClock()) : rt::now;
    Notices notices = desktopNotices();
    AwaySources awaySources = watchDesktopAway;
    std::function<int(int)> awayThreshold = [](int minutes) { return minutes * 60'000; };
    HoldSources hold = desktopHoldSources();
    MediaPause media;
    // The break that is up opened under strict: the person does not close it.
    bool strictBreak = false;
    std::function<std::int64_t(int)> shortInterval = [](int minutes) { return minutes * std::int64_t{60'000}; };
};

AroundBreaks& around() {
    static AroundBreaks s;
    return s;
}

bool awayLongEnough() {
    auto& s = around();
    return s.away && s.away->awayLongEnough(s.wakingClock());
}

// The notice, with a postpone and a skip button where the desktop has them;
// shown for this many seconds (0: until it is withdrawn).
void showNoticeText(const std::string& body, int seconds) {
    const auto& s = around();
    const int minutes = s.settings.postponeMinutes;
    std::vector<platform::NoticeAction> actions;
    // Only what can be done: strict leaves out skip, and postpone once the
    // break has been put off as often as it may be.
    if (s.targets.postponeText && canSteer(Steering::postpone))
        actions.push_back({"postpone", s.targets.postponeText(minutes)});
    if (s.targets.skipText && canSteer(Steering::skip)) actions.push_back({"skip", s.targets.skipText()});
    s.notices.show(std::string(s.targets.noticeTitle), body, seconds, actions, [](const std::string& key) {
        if (key == "postpone") steer(Steering::postpone);
        if (key == "skip") steer(Steering::skip);
    });
}

void showNotice(int seconds) { showNoticeText(around().targets.noticeText(seconds), seconds); }

// What may hold a break under the settings of now.
HoldSources holdSources() {
    const auto& s = around();
    HoldSources sources = s.hold;
    if (!s.settings.holdWhileFullScreen) {
        sources.presenting = nullptr;
        sources.doNotDisturb = nullptr;
    }
    if (!s.settings.holdWhileInCall) sources.inCall = nullptr;
    return sources;
}

// In place of the notice before the break, if one was shown: the break
// waits, until it opens; a call's hold says so.
void showHeldNotice() {
    if (heldBy() == HeldBy::call)
        showNoticeText(outlookLine({Outlook::Kind::held, std::nullopt, Outlook::Holder::call}), 0);
    else if (around().targets.heldText)
        showNoticeText(around().targets.heldText(), 0);
}

std::string shortSecondsText(int seconds) { return translate("ShortBreak", "%n 秒", nullptr, seconds); }

// A short break for short_seconds; it tells nobody when it ends: the
// reminder's grid goes on by itself.
void openShortBreak() {
    const auto& s = around().settings;
    rt::showShortBreak({.line = translate("ShortBreak", "看向远处，放松眼睛"),
                        .seconds = s.shortSeconds,
                        .secondsText = shortSecondsText,
                        .everyScreen = s.allScreens});
}

// The short break's windows built ahead while short breaks are on, and
// its interval on the reminder.
void followShortBreaks() {
    auto& s = around();
    if (s.settings.shortIntervalMinutes > 0) rt::prepareShortBreak(s.settings.allScreens);
    if (s.reminder) s.reminder->setShortInterval(s.shortInterval(s.settings.shortIntervalMinutes));
}

std::unique_ptr<rt::TickSource> makeReminder(const rt::TickMaker& makeTicks, std::function<void()> openBreak) {
    auto reminder = std::make_unique<Reminder>(Reminder::Hooks{
        .makeTicks = makeTicks,
        .openBreak = std::move(openBreak),
        .makeTimer = rt::makeTimer,
        .now = rt::now,
        .armedFrom = rt::armedFrom,
        .showNotice = showNotice,
        .withdrawNotice = [] { around().notices.withdraw(); },
        .awayLongEnough = awayLongEnough,
        .breakShown = breakIsUp,
        .mustWait = [] { return mustHold(holdSources()); },
        .watchUntilFree =
            [](std::function<void()> ended) {
                return std::shared_ptr<void>(watchHold(holdSources(), std::move(ended)));
            },
        .showHeldNotice = showHeldNotice,
        .pressStartStop = around().targets.pressStartStop,
        .changed = rt::refreshTrayTips,
        .told = [](Reminder::Hooks::Told what, Millis due) { programHistory().told(what, due); },
        .openShortBreak = openShortBreak,
        .shortBreakShown = rt::shortBreakShown,
        .prepareShortBreak = [] { rt::prepareShortBreak(around().settings.allScreens); },
    });
    reminder->setNoticeSeconds(around().settings.noticeSeconds);
    around().reminder = reminder.get();
    followShortBreaks();
    // Forgotten with its window's timer.
    struct Owned final : rt::TickSource {
        std::unique_ptr<Reminder> reminder;
        explicit Owned(std::unique_ptr<Reminder> r) : reminder(std::move(r)) {}
        ~Owned() override {
            if (around().reminder == reminder.get()) around().reminder = nullptr;
        }
        void arm(int intervalMs) override { reminder->arm(intervalMs); }
        void disarm() override { reminder->disarm(); }
    };
    return std::make_unique<Owned>(std::move(reminder));
}

void backFromBreak(AwayWatch::Millis awayFor) {
    Reminder* reminder = around().reminder;
    if (!reminder || reminder->state() != Reminder::State::armed) return;
    programHistory().backFromAway(awayFor);
    reminder->restart();
}

void watchAway(int minutes) {
    auto& s = around();
    s.watches.clear();
    s.away.reset();
    if (minutes <= 0) return;
    const int threshold = s.awayThreshold(minutes);
    s.away = std::make_unique<AwayWatch>(threshold, backFromBreak,
                                         AwayWatch::Clocks{[] { return around().wakingClock(); },
                                                           [] { return around().runningClock(); }, rt::makeTimer});
    s.watches = s.awaySources(threshold, [](AwayWatch::Source source, bool on) {
        auto& later = around();
        if (later.away) later.away->set(source, on, later.wakingClock());
    });
}

void windowShownOrGone(rt::WindowId window, bool shown, rt::Closed why) {
    auto& s = around();
    if (window != s.targets.breakWindow) return;
    // The next break's time moved on with this one.
    rt::refreshTrayTips();
    if (!shown) {
        // Whatever the key says now: what this break paused plays again.
        s.media.breakEnded();
        rt::uncoverScreens();
        programHistory().gone(why);
        s.strictBreak = false;
        // A postponed break comes back as the same break; one that ended
        // any other way starts the count of postpones afresh.
        if (why != rt::Closed::bySteering && s.reminder) s.reminder->breakEnded();
        return;
    }
    programHistory().shown();
    // Latched as the break opens, as its label was written: a change of the
    // settings during the break takes effect from the next one.
    s.strictBreak = launch().schedule.strict;
    if (s.reminder) s.reminder->withdrawNotice();
    // The long break comes instead of a short one that is up.
    rt::closeShortBreak(rt::Closed::byProgram);
    if (s.settings.allScreens) rt::coverOtherScreens(window);
    if (s.settings.pauseMedia) s.media.breakOpened();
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

void install(Surroundings surroundings) {
    auto& s = around();
    // A waking clock given is the simulated time of a test, whose running
    // clock is the runtime's.
    if (surroundings.wakingClock) {
        s.wakingClock = std::move(surroundings.wakingClock);
        s.runningClock = rt::now;
    }
    if (surroundings.notices.show && surroundings.notices.withdraw) s.notices = std::move(surroundings.notices);
    if (surroundings.awaySources) s.awaySources = std::move(surroundings.awaySources);
    if (surroundings.awayThreshold) s.awayThreshold = std::move(surroundings.awayThreshold);
    if (surroundings.mediaPlayers.findPlaying) s.media = MediaPause(std::move(surroundings.mediaPlayers));
    if (surroundings.shortInterval) s.shortInterval = std::move(surroundings.shortInterval);
}

}  // namespace detail

void attach(const Schedule& settings, const Targets& targets) {
    auto& s = detail::around();
    static bool stopsAtShutDown = false;
    if (!std::exchange(stopsAtShutDown, true))
        // While the display connection and the buses still exist: a watch
        // ends by telling the X server and the bus.
        qAddPostRoutine([] {
            detail::around().watches.clear();
            detail::around().away.reset();
            detail::around().media.breakEnded();
        });
    s.settings = settings;
    s.targets = targets;
    rt::decorateTimer(targets.reminderTimer, detail::makeReminder);
    // Once per process: the program may be started again in it (the tests).
    static const int observer = rt::observeWindows(detail::windowShownOrGone);
    (void)observer;
    rt::holdClosed(targets.breakWindow, [] { return detail::around().strictBreak; });
    detail::watchAway(s.settings.awayMinutes);
    detail::setHoldLimit(s.settings.holdLimitMinutes);
    detail::programHistory().setHoldCause([] { return std::string(detail::holdCause(detail::around().hold)); });
    detail::keepHistory(s.settings.history);
}

void followSettings(const Schedule& settings) {
    auto& s = detail::around();
    const bool awayChanged = settings.awayMinutes != s.settings.awayMinutes;
    s.settings = settings;
    if (s.reminder) s.reminder->setNoticeSeconds(settings.noticeSeconds);
    detail::followShortBreaks();
    if (awayChanged) detail::watchAway(settings.awayMinutes);
    detail::setHoldLimit(settings.holdLimitMinutes);
    // Holding turned off: a break that waits has nothing to wait for.
    if (s.reminder && !settings.holdWhileFullScreen && !settings.holdWhileInCall) s.reminder->letHeldBreakGo();
    detail::keepHistory(settings.history);
}

Reminder* current() { return detail::around().reminder; }

void announce(const std::string& title, const std::string& body, std::function<void()> onOpen) {
    constexpr int kShownSeconds = 10;
    // "default" is the notice's own click, where the service reports it.
    detail::around().notices.show(title, body, kShownSeconds, {{"default", translate("Notice", "打开")}},
                                  [onOpen = std::move(onOpen)](const std::string& key) {
                                      if (key == "default" && onOpen) onOpen();
                                  });
}

bool breakIsUp() { return rt::isLoaded(detail::around().targets.breakWindow); }

void closeBreak() {
    if (auto close = detail::around().targets.closeBreak; close && breakIsUp()) close();
}

bool shortBreakIsUp() { return rt::shortBreakShown(); }

void closeShortBreak() { rt::closeShortBreak(rt::Closed::bySteering); }

}  // namespace reminder
