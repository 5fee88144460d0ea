// Windows: a presentation is what the shell's notification state says
// (SHQueryUserNotificationState): presentation mode, a Direct3D program
// full screen, another program's full-screen window, the quiet time after a
// first logon.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "../desktop.h"
#include "presenting_poll.h"

namespace reminder::platform {
namespace {

using detail::NotificationState;

static_assert(int(NotificationState::notPresent) == QUNS_NOT_PRESENT);
static_assert(int(NotificationState::busy) == QUNS_BUSY);
static_assert(int(NotificationState::d3dFullScreen) == QUNS_RUNNING_D3D_FULL_SCREEN);
static_assert(int(NotificationState::presentationMode) == QUNS_PRESENTATION_MODE);
static_assert(int(NotificationState::acceptsNotifications) == QUNS_ACCEPTS_NOTIFICATIONS);
static_assert(int(NotificationState::quietTime) == QUNS_QUIET_TIME);
static_assert(int(NotificationState::app) == QUNS_APP);

bool ownWindowInFront() {
    DWORD process = 0;
    const HWND front = GetForegroundWindow();
    return front && GetWindowThreadProcessId(front, &process) && process == GetCurrentProcessId();
}

}  // namespace

bool presenting() {
    QUERY_USER_NOTIFICATION_STATE state{};
    // A shell that cannot tell holds nothing.
    if (SHQueryUserNotificationState(&state) != S_OK) return false;
    return detail::stateHolds(static_cast<NotificationState>(state), ownWindowInFront());
}

std::unique_ptr<Watch> watchPresentingEnds(std::function<void()> ended) {
    return std::make_unique<detail::PresentingPoll>(presenting, std::move(ended), rt::makeTimer);
}

}  // namespace reminder::platform
