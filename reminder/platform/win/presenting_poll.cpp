// Which of the shell's states hold a break, and the watch that asks again
// until none does.
#include "presenting_poll.h"

namespace reminder::platform::detail {

bool stateHolds(NotificationState state, bool ownWindowInFront) {
    switch (state) {
        case NotificationState::busy:
            return !ownWindowInFront;
        case NotificationState::d3dFullScreen:
        case NotificationState::presentationMode:
        case NotificationState::quietTime:
            return true;
        case NotificationState::notPresent:
        case NotificationState::acceptsNotifications:
        case NotificationState::app:
            break;
    }
    return false;
}

PresentingPoll::PresentingPoll(std::function<bool()> presenting, std::function<void()> ended,
                               const std::function<std::unique_ptr<rt::TickSource>(std::function<void()>)>& makeTimer)
    : m_presenting(std::move(presenting)), m_ended(std::move(ended)) {
    // Told from the timer, never inside the watch's making; once.
    m_timer = makeTimer([this] {
        if (m_presenting()) return;
        m_timer->disarm();
        m_ended();
    });
    m_timer->arm(kCheck);
}

}  // namespace reminder::platform::detail
