// Windows: a call is a program using the microphone now, as the system's
// privacy settings record it. Under the consent store's microphone key each
// program that has used it has a key (a packaged app directly, any other
// under NonPackaged) whose LastUsedTimeStop is 0 while it uses it. The
// watch asks the registry to tell of a change below that key, never polls.
#include <windows.h>

#include <QObject>
#include <QTimer>
#include <QWinEventNotifier>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "../desktop.h"

namespace reminder::platform {
namespace {

constexpr wchar_t kMicrophone[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager\\ConsentStore\\microphone";

std::uint64_t qword(HKEY key, const wchar_t* name, std::uint64_t otherwise) {
    std::uint64_t value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_QWORD, nullptr, &value, &size) != ERROR_SUCCESS) return otherwise;
    return value;
}

// A program's key: used once (a start) and not stopped since.
bool usesItNow(HKEY program) {
    return qword(program, L"LastUsedTimeStart", 0) != 0 && qword(program, L"LastUsedTimeStop", 1) == 0;
}

bool anyUsesIt(HKEY folder, bool withNonPackaged) {
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD length = static_cast<DWORD>(std::size(name));
        const LSTATUS status = RegEnumKeyExW(folder, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return false;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(folder, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        const bool uses =
            withNonPackaged && std::wstring(name) == L"NonPackaged" ? anyUsesIt(sub, false) : usesItNow(sub);
        RegCloseKey(sub);
        if (uses) return true;
    }
}

// Told once, from the loop, when no program uses the microphone any more,
// or the key cannot be watched.
class CallWatch final : public QObject, public Watch {
public:
    explicit CallWatch(std::function<void()> ended) : m_ended(std::move(ended)) {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kMicrophone, 0, KEY_READ | KEY_NOTIFY, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
        m_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!m_key || !m_event || !arm()) {
            over();
            return;
        }
        m_notifier = new QWinEventNotifier(m_event, this);
        connect(m_notifier, &QWinEventNotifier::activated, this, [this] {
            // Asked again before reading, so a change while it reads is told.
            if (!arm() || !anyUsesIt(m_key, true)) over();
        });
        if (!anyUsesIt(m_key, true)) over();
    }

    ~CallWatch() override {
        delete m_notifier;
        if (m_key) RegCloseKey(m_key);
        if (m_event) CloseHandle(m_event);
    }

private:
    bool arm() {
        return RegNotifyChangeKeyValue(m_key, TRUE, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, m_event,
                                       TRUE) == ERROR_SUCCESS;
    }

    void over() {
        if (std::exchange(m_over, true)) return;
        if (m_notifier) m_notifier->setEnabled(false);
        QTimer::singleShot(0, this, [this] { m_ended(); });
    }

    std::function<void()> m_ended;
    HKEY m_key = nullptr;
    HANDLE m_event = nullptr;
    QWinEventNotifier* m_notifier = nullptr;
    bool m_over = false;
};

}  // namespace

bool inCall() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMicrophone, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const bool uses = anyUsesIt(key, true);
    RegCloseKey(key);
    return uses;
}

std::unique_ptr<Watch> watchCallEnds(std::function<void()> ended) {
    return std::make_unique<CallWatch>(std::move(ended));
}

}  // namespace reminder::platform
