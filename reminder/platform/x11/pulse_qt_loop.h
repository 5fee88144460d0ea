// libpulse's main loop interface served by Qt's event loop: its file
// descriptors through socket notifiers, its timers and deferred calls
// through Qt timers, so a sound server connection needs no thread of its
// own and wakes the program only when the server speaks.
#pragma once

#include <pulse/mainloop-api.h>

#include <memory>

namespace reminder::platform {

class PulseQtLoop {
public:
    PulseQtLoop();
    // After every context on it is gone: events it still has are freed.
    ~PulseQtLoop();
    PulseQtLoop(const PulseQtLoop&) = delete;
    PulseQtLoop& operator=(const PulseQtLoop&) = delete;

    pa_mainloop_api* api() { return &m_api; }

    struct Events;

private:
    pa_mainloop_api m_api{};
    std::unique_ptr<Events> m_events;
};

}  // namespace reminder::platform
