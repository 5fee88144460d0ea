// The steering of a running copy, on the program's own state: the
// reminder's state object, the Start/Stop caption with the timer's
// interval, and the break window. A pause is the program's own Stop (the
// button reads 开始, the timer is disarmed) and, at its end, the program's
// own Start; the person's own click on the button meanwhile ends it.
#include "steering.h"

#include <memory>
#include <utility>

#include "around_breaks.h"
#include "hooks.h"
#include "launch.h"
#include "live_settings.h"
#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"
#include "status_line.h"
#include "tray_menu.h"

namespace app {
namespace {

using reminder::Millis;
using reminder::Reminder;
using reminder::Steering;

constexpr Millis kMinute = 60'000;

bool breakIsUp() { return rt::isLoaded(rest::kWindowId); }

bool running() {
    return rt::isLoaded(main_window::kWindowId) &&
           rt::readText(main_window::startStopButton, rt::prop::buttonCaption) == main_window::kStopCaption;
}

// A timer a step uses once at a time: armed for `in`, it disarms itself
// and runs the step.
class OneShot {
public:
    explicit OneShot(void (*step)()) : m_step(step) {}
    void arm(Millis in) {
        if (!m_timer)
            m_timer = rt::makeTimer([this] {
                m_timer->disarm();
                m_step();
            });
        m_timer->arm(static_cast<int>(in));
    }
    void disarm() {
        if (m_timer) m_timer->disarm();
    }

private:
    void (*m_step)();
    std::unique_ptr<rt::TickSource> m_timer;
};

// The break asked for while the reminder is stopped opens from the loop,
// after the answer to the launch that asked.
OneShot& breakWhileStopped() {
    static OneShot once([] {
        if (!breakIsUp() && rt::isLoaded(main_window::kWindowId)) main_window::openRestWindow();
    });
    return once;
}

// The pause: until when, while on.
struct Pause {
    bool on = false;
    Millis until = 0;
};
Pause g_pause;

void endPause();

OneShot& endOfPause() {
    static OneShot once(&endPause);
    return once;
}

void endPause() {
    if (!g_pause.on) return;
    g_pause.on = false;
    endOfPause().disarm();
    if (rt::isLoaded(main_window::kWindowId) && !running()) main_window::startStop();
}

void pauseFor(Millis length) {
    // The program's own Stop, then no Start or Stop but the pause's end.
    if (!g_pause.on) main_window::startStop();
    g_pause = {true, rt::now() + length};
    endOfPause().arm(length);
    reminder::onStartStop([](bool) {
        g_pause.on = false;
        endOfPause().disarm();
        reminder::onStartStop(nullptr);
    });
}

std::string pausedLine(std::chrono::system_clock::time_point wallNow) {
    return "paused until " + reminder::timeOfDay(g_pause.until, rt::now(), wallNow);
}

// Why there is no coming break to put off or skip; empty when there is.
std::string noComingBreak(const char* what) {
    if (g_pause.on)
        return "the reminder is " + pausedLine(std::chrono::system_clock::now()) + ": there is no break to " + what;
    const Reminder* reminder = reminder::current();
    if (!reminder || reminder->state() == Reminder::State::stopped)
        return std::string("the reminder is stopped: there is no break to ") + what;
    return {};
}

}  // namespace

std::string steer(Steering steering, int pauseMinutes) {
    Reminder* reminder = reminder::current();
    switch (steering) {
        case Steering::postpone:
            if (auto why = noComingBreak("postpone"); !why.empty()) return why;
            // From now, for a break that is up: it closes and comes back.
            reminder->postpone(reminder::launch().schedule.postponeMinutes * kMinute);
            if (breakIsUp()) rt::destroy(rest::kWindowId);
            return {};
        case Steering::skip:
            if (auto why = noComingBreak("skip"); !why.empty()) return why;
            // A break that is up is the one skipped; the next keeps its time.
            if (breakIsUp())
                rt::destroy(rest::kWindowId);
            else
                reminder->skip();
            return {};
        case Steering::breakNow:
            if (breakIsUp()) return {};
            if (reminder && reminder->state() != Reminder::State::stopped) {
                reminder->breakNow();
                return {};
            }
            // Stopped or paused there is no hour to bring forward, but the
            // person asked for a break: it opens all the same.
            breakWhileStopped().arm(0);
            return {};
        case Steering::pause:
            if (!g_pause.on && !running()) return "the reminder is stopped: there is nothing to pause";
            pauseFor(pauseMinutes * kMinute);
            return {};
        case Steering::status:
        case Steering::none:
            break;
    }
    return {};
}

void resetSteering() {
    g_pause = {};
    endOfPause().disarm();
    breakWhileStopped().disarm();
    reminder::onStartStop(nullptr);
}

std::string status(std::chrono::system_clock::time_point wallNow) {
    if (g_pause.on) return pausedLine(wallNow);
    return reminder::statusLine(reminder::current(), rt::now(), wallNow);
}

std::string trayMenuLine() {
    if (g_pause.on) return "暂停至 " + reminder::timeOfDay(g_pause.until, rt::now(), std::chrono::system_clock::now());
    return reminder::nextBreakLine();
}

reminder::InstanceHooks instanceHooks() {
    return {
        // As a double-click on the tray icon does; a break that is up
        // stays alone in front.
        .show =
            [] {
                if (rt::isLoaded(main_window::kWindowId) && !breakIsUp())
                    main_window::restoreFromTray(rt::tray::doubleClick);
            },
        // As a click on 开始, which also ends a pause.
        .start =
            [] {
                if (rt::isLoaded(main_window::kWindowId) && !running()) main_window::startStop();
            },
        .openSettings = &openSettings,
        .steer = steer,
        .status = [] { return status(std::chrono::system_clock::now()); },
    };
}

}  // namespace app
