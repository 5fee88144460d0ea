// Timers on a virtual clock for the reminder's state object alone: each
// timer is due at a time of the test's own, and run() jumps from one due
// tick to the next, with the test's steps at their times in between.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "reminder.h"

namespace reminder::testing {

class FakeClock {
public:
    class Timer final : public rt::TickSource {
    public:
        Timer(FakeClock& clock, std::function<void()> onTick) : m_clock(clock), m_onTick(std::move(onTick)) {}
        ~Timer() override { disarm(); }
        void arm(int intervalMs) override {
            disarm();
            m_interval = intervalMs;
            m_due = m_clock.m_now + intervalMs + m_clock.late;
            m_clock.m_armed[this] = m_due;
        }
        void disarm() override { m_clock.m_armed.erase(this); }
        void fire() {
            // Periodic from its due time, as the runtime's timers are.
            m_due += m_interval;
            m_clock.m_armed[this] = m_due;
            m_onTick();
        }

    private:
        FakeClock& m_clock;
        std::function<void()> m_onTick;
        int m_interval = 0;
        Millis m_due = 0;
    };

    std::unique_ptr<rt::TickSource> make(std::function<void()> onTick) {
        return std::make_unique<Timer>(*this, std::move(onTick));
    }
    Millis now() const { return m_now; }
    // Every timer comes this much after its time, as on a busy machine.
    Millis late = 0;

    // Runs every tick due up to `until`, in order, with steps at their times.
    void run(Millis until, std::multimap<Millis, std::function<void()>> steps = {}) {
        for (;;) {
            Timer* next = nullptr;
            Millis due = until + 1;
            for (auto [timer, at] : m_armed)
                if (at < due) due = at, next = timer;
            auto step = steps.begin();
            if (step != steps.end() && step->first <= due) {
                m_now = step->first;
                auto fn = std::move(step->second);
                steps.erase(step);
                fn();
                continue;
            }
            if (!next) break;
            m_now = due;
            next->fire();
        }
        m_now = until;
    }

private:
    Millis m_now = 0;
    std::map<Timer*, Millis> m_armed;
};

}  // namespace reminder::testing
