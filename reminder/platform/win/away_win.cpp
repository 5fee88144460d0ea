// Windows: time away. Idle time from GetLastInputInfo, on the idle watch's
// single-shot timer, with the return reported as raw input to a hidden
// window (registered only while idle, so that no input wakes the program
// otherwise); the session's lock from WTSRegisterSessionNotification
// (WM_WTSSESSION_CHANGE); sleep from the power broadcasts
// (WM_POWERBROADCAST), which every top-level window hears.
#include <windows.h>
#include <wtsapi32.h>

#include <QTimer>
#include <memory>

#include "../desktop.h"
#include "hidden_window.h"
#include "idle_by_last_input.h"

namespace reminder::platform {
namespace {

using detail::HiddenWindow;

std::int64_t inputAge() {
    LASTINPUTINFO last{};
    last.cbSize = sizeof last;
    if (!GetLastInputInfo(&last)) return 0;
    // Both on the tick count, which wraps every 49 days: the difference
    // in 32 bits is right across the wrap.
    return static_cast<DWORD>(GetTickCount() - last.dwTime);
}

// Raw input of the keyboard and the mouse for one window, also while
// another program has the focus (RIDEV_INPUTSINK). A process has one
// target per kind of device; nothing else in the program asks for raw
// input.
bool reportInput(HWND window, bool on) {
    RAWINPUTDEVICE devices[2] = {};
    for (RAWINPUTDEVICE& device : devices) {
        device.usUsagePage = 0x01;  // generic desktop controls
        device.dwFlags = on ? RIDEV_INPUTSINK : RIDEV_REMOVE;
        device.hwndTarget = on ? window : nullptr;
    }
    devices[0].usUsage = 0x02;  // mouse
    devices[1].usUsage = 0x06;  // keyboard
    return RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE)) != FALSE;
}

class IdleWatch final : public Watch {
public:
    IdleWatch(int thresholdMs, std::function<void(bool)> onChange)
        : m_window([this](UINT message, WPARAM, LPARAM, LRESULT*) {
              // Left to the default procedure as well, which frees the input.
              if (message == WM_INPUT && m_idle) m_idle->inputSeen();
              return false;
          }) {
        m_idle = std::make_unique<detail::IdleByLastInput>(
            thresholdMs, std::move(onChange),
            detail::IdleByLastInput::Hooks{
                .inputAge = inputAge,
                .listen = [this](bool on) { return m_window.handle() && reportInput(m_window.handle(), on); },
                .makeTimer = rt::makeTimer});
    }

private:
    HiddenWindow m_window;
    std::unique_ptr<detail::IdleByLastInput> m_idle;
};

// A hidden window whose messages turn one source on or off.
class MessageWatch final : public Watch {
public:
    using Reading = std::function<int(UINT message, WPARAM)>;  // 1 on, 0 off, -1 not this

    MessageWatch(Reading reading, std::function<void(bool)> onChange)
        : m_reading(std::move(reading)),
          m_onChange(std::move(onChange)),
          m_window([this](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
              const int on = m_reading(message, wParam);
              if (on < 0) return false;
              m_onChange(on == 1);
              *result = TRUE;
              return true;
          }) {}

    HWND handle() const { return m_window.handle(); }

private:
    Reading m_reading;
    std::function<void(bool)> m_onChange;
    HiddenWindow m_window;
};

// The session's notifications, asked for again while the service that
// sends them is not up yet (a program started at logon can come first).
class LockWatch final : public Watch {
public:
    explicit LockWatch(std::function<void(bool)> onChange)
        : m_messages(
              [](UINT message, WPARAM wParam) {
                  if (message != WM_WTSSESSION_CHANGE) return -1;
                  if (wParam == WTS_SESSION_LOCK) return 1;
                  if (wParam == WTS_SESSION_UNLOCK) return 0;
                  return -1;
              },
              std::move(onChange)) {
        if (!m_messages.handle()) return;
        m_retry.setInterval(kRetry);
        QObject::connect(&m_retry, &QTimer::timeout, [this] { subscribe(); });
        subscribe();
    }

    ~LockWatch() override {
        if (m_subscribed) WTSUnRegisterSessionNotification(m_messages.handle());
    }

    bool works() const { return m_messages.handle() != nullptr; }

private:
    static constexpr int kRetry = 15'000;
    static constexpr int kTries = 20;  // five minutes

    void subscribe() {
        m_subscribed = WTSRegisterSessionNotification(m_messages.handle(), NOTIFY_FOR_THIS_SESSION) != FALSE;
        if (m_subscribed || ++m_tries >= kTries || GetLastError() != RPC_S_INVALID_BINDING)
            m_retry.stop();
        else if (!m_retry.isActive())
            m_retry.start();
    }

    MessageWatch m_messages;
    QTimer m_retry;
    bool m_subscribed = false;
    int m_tries = 0;
};

}  // namespace

std::unique_ptr<Watch> watchIdle(int thresholdMs, std::function<void(bool)> onChange) {
    return std::make_unique<IdleWatch>(thresholdMs, std::move(onChange));
}

std::unique_ptr<Watch> watchSleep(std::function<void(bool)> onChange) {
    auto watch = std::make_unique<MessageWatch>(
        [](UINT message, WPARAM wParam) {
            if (message != WM_POWERBROADCAST) return -1;
            if (wParam == PBT_APMSUSPEND) return 1;
            // The automatic resume comes after every sleep, the other only
            // when a person woke the machine; the second is a no-op then.
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) return 0;
            return -1;
        },
        std::move(onChange));
    return watch->handle() ? std::move(watch) : nullptr;
}

std::unique_ptr<Watch> watchLock(std::function<void(bool)> onChange) {
    auto watch = std::make_unique<LockWatch>(std::move(onChange));
    return watch->works() ? std::move(watch) : nullptr;
}

}  // namespace reminder::platform
