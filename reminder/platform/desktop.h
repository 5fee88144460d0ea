// The desktop's side of the reminder, one file per platform chosen in
// CMake: idle time, sleep, the session's lock, the notice before a break
// and a clock that runs on while the machine sleeps. Each answers nothing
// where the desktop lacks it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reminder::platform {

// Something being watched; the watching stops when it is destroyed.
class Watch {
public:
    virtual ~Watch() = default;
};

// onChange(true) once nobody has touched keyboard or mouse for thresholdMs,
// onChange(false) when input comes back. The program is woken only then,
// never to look. Null where the desktop has no idle counter.
std::unique_ptr<Watch> watchIdle(int thresholdMs, std::function<void(bool idle)> onChange);

// The same from GNOME's idle monitor over D-Bus (org.gnome.Mutter.IdleMonitor),
// which sees every input on X11 and Wayland alike. Null without GNOME.
std::unique_ptr<Watch> watchIdleOverDBus(int thresholdMs, std::function<void(bool idle)> onChange);

// onChange(true) as the machine goes to sleep, false once it has resumed.
std::unique_ptr<Watch> watchSleep(std::function<void(bool asleep)> onChange);

// onChange(true) when the session's screen is locked, false when unlocked.
std::unique_ptr<Watch> watchLock(std::function<void(bool locked)> onChange);

// Whether the person presents: the active window is full screen on the
// primary monitor (a slide show, a video). False where nothing tells.
bool presenting();

// Calls ended once the presentation is over (that window left full screen,
// closed, or the focus went to a window that is not full screen there);
// watches only while it exists. Null where nothing tells.
std::unique_ptr<Watch> watchPresentingEnds(std::function<void()> ended);

// Whether the desktop's do-not-disturb is on: the notification server's
// Inhibited property, GNOME's banners turned off, xfce4-notifyd's
// do-not-disturb. A missing service is not on.
bool doNotDisturb();

// Calls onChange at once with the do-not-disturb of now, then each time it
// turns, as the desktop tells (signals, never a poll); watches only while
// it exists. Null where nothing tells.
std::unique_ptr<Watch> watchDoNotDisturb(std::function<void(bool on)> onChange);

// Whether a program records from a microphone (a call): a recording
// stream on an input that is not the echo of an output. False where
// nothing tells, or when the sound server cannot be reached.
bool inCall();

// Calls ended once no program records from a microphone any more (or the
// sound server is gone), as the sound server tells (its events, never a
// poll); watches only while it exists, connected to the server only then.
// Null where nothing tells.
std::unique_ptr<Watch> watchCallEnds(std::function<void()> ended);

// Buttons a notice may offer: the key its click reports, and its label.
struct NoticeAction {
    std::string key;
    std::string label;
};

// Shows the notice before a break, in place of the last one, with its
// actions where the desktop's notices have buttons (onAction gets a
// clicked one's key); withdraws it.
void showNotice(const std::string& title, const std::string& body, int seconds,
                const std::vector<NoticeAction>& actions, std::function<void(const std::string& key)> onAction);
void withdrawNotice();

// Milliseconds on a clock that runs on while the machine sleeps, so that a
// sleep has a length.
std::int64_t wakingClock();

// Milliseconds on a clock that stops while the machine sleeps, where the
// runtime's own clock runs on in sleep (Windows' counters do): the away
// watch compares it with the waking clock to see a sleep nobody announced.
// Null where the runtime's clock stops in sleep itself.
using ClockReading = std::int64_t (*)();
ClockReading runningClock();

}  // namespace reminder::platform
