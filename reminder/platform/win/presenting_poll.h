// A presentation on Windows, as the shell tells it: the notification state
// that SHQueryUserNotificationState gives, asked when a break comes due.
// Windows tells nothing when that state changes, so while a break waits
// held it is asked again at a low rate until it no longer holds. Plain C++
// on a timer given to it, so that its decisions are tested on simulated
// time.
#pragma once

#include <functional>
#include <memory>

#include "../desktop.h"
#include "hooks.h"

namespace reminder::platform::detail {

// The shell's states, numbered as QUERY_USER_NOTIFICATION_STATE is.
enum class NotificationState {
    notPresent = 1,        // the screen saver runs, the session is locked or not the active one
    busy = 2,              // a full-screen window, or presentation settings applied
    d3dFullScreen = 3,     // a Direct3D program full screen (a game, a video)
    presentationMode = 4,  // the presentation settings on ("presentation mode")
    acceptsNotifications = 5,
    quietTime = 6,  // the first hour after a new user's first logon
    app = 7,        // a Windows Store app in front
};

// Whether the state holds a break. The full-screen window of a busy state
// is only a presentation when it is another program's: the program's own
// break window is full screen too.
bool stateHolds(NotificationState state, bool ownWindowInFront);

class PresentingPoll final : public Watch {
public:
    // How often a held break asks again, in milliseconds.
    static constexpr int kCheck = 10'000;

    PresentingPoll(std::function<bool()> presenting, std::function<void()> ended,
                   const std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)>& makeTimer);

private:
    std::function<bool()> m_presenting;
    std::function<void()> m_ended;
    std::unique_ptr<rt::TickSource> m_timer;
};

}  // namespace reminder::platform::detail
