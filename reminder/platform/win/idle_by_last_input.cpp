// The idle watch's decisions: when to look at the last input, when the
// person is idle and when back.
#include "idle_by_last_input.h"

#include <algorithm>
#include <limits>

namespace reminder::platform::detail {

IdleByLastInput::IdleByLastInput(int thresholdMs, std::function<void(bool)> onChange, Hooks hooks)
    : m_threshold(std::max(thresholdMs, 1)), m_onChange(std::move(onChange)), m_hooks(std::move(hooks)) {
    m_timer = m_hooks.makeTimer([this] { check(); });
    waitFor(m_hooks.inputAge());
}

IdleByLastInput::~IdleByLastInput() {
    if (m_listening) m_hooks.listen(false);
}

void IdleByLastInput::waitFor(Millis age) {
    const Millis left = std::clamp<Millis>(m_threshold - age, 0, std::numeric_limits<int>::max() - kLate);
    m_timer->arm(static_cast<int>(left + kLate));
}

void IdleByLastInput::check() {
    m_timer->disarm();
    const Millis age = m_hooks.inputAge();
    if (!m_idle) {
        if (age >= m_threshold)
            becomeIdle();
        else
            waitFor(age);
        return;
    }
    // Idle with no reports: a younger age than at the last reading is an
    // input since.
    if (age < m_lastAge) {
        back(age);
        return;
    }
    m_lastAge = age;
    m_timer->arm(static_cast<int>(std::min(kBackCheck, m_threshold / 2 + 1)));
}

void IdleByLastInput::becomeIdle() {
    m_idle = true;
    m_listening = m_hooks.listen(true);
    m_onChange(true);
    // An input between the reading and the report turned on is not
    // reported: read once more.
    m_lastAge = m_hooks.inputAge();
    if (m_lastAge < m_threshold) {
        back(m_lastAge);
        return;
    }
    if (!m_listening) m_timer->arm(static_cast<int>(std::min(kBackCheck, m_threshold / 2 + 1)));
}

void IdleByLastInput::inputSeen() {
    if (!m_idle || !m_listening) return;
    back(m_hooks.inputAge());
}

void IdleByLastInput::back(Millis age) {
    m_timer->disarm();
    if (m_listening) m_hooks.listen(false);
    m_listening = false;
    m_idle = false;
    m_onChange(false);
    waitFor(age);
}

}  // namespace reminder::platform::detail
