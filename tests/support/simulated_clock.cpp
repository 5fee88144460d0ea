// The simulated clock behind simulated_time.h, installed into the runtime
// through its one injection point.
#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <map>
#include <utility>

#include "clock.h"
#include "internal.h"
#include "simulated_time.h"
#include "surroundings.h"

namespace rt::sim {
namespace {

// Due entries, ordered by time and then by the order they were added.
class Schedule {
public:
    using Key = std::pair<Millis, std::uint64_t>;

    Key add(Millis due, std::function<void()> fn) {
        Key key{std::max(due, m_now), m_sequence++};
        m_entries.emplace(key, std::move(fn));
        return key;
    }
    void remove(const Key& key) { m_entries.erase(key); }

    // Advances the clock to the earliest entry and runs it; false if none.
    bool runNext() {
        if (m_entries.empty()) return false;
        auto first = m_entries.begin();
        // Work that ran late moves nothing back.
        m_now = std::max(m_now, first->first.first);
        auto fn = std::move(first->second);
        m_entries.erase(first);
        fn();
        m_now += workCost;
        return true;
    }

    void clear() { m_entries.clear(); }
    Millis now() const { return m_now; }
    int armed = 0;
    Millis workCost = 0;

private:
    std::map<Key, std::function<void()>> m_entries;
    std::uint64_t m_sequence = 0;
    Millis m_now = 0;
};

Schedule* g_schedule = nullptr;
// The time the simulated machine has slept: the waking clock's lead.
Millis g_slept = 0;

class SimulatedTickSource final : public detail::TickSource {
public:
    explicit SimulatedTickSource(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}
    ~SimulatedTickSource() override { disarm(); }

    void arm(int intervalMs) override {
        disarm();
        m_interval = intervalMs;
        schedule(g_schedule->now() + intervalMs);
        ++g_schedule->armed;
    }

    void disarm() override {
        if (!m_armed) return;
        g_schedule->remove(m_key);
        m_armed = false;
        --g_schedule->armed;
    }

private:
    void schedule(Millis due) {
        m_key = g_schedule->add(due, [this, due] {
            // Periodic from the due time, so ticks never drift.
            schedule(due + m_interval);
            m_onTick();
        });
        m_armed = true;
    }

    std::function<void()> m_onTick;
    Schedule::Key m_key{};
    int m_interval = 0;
    bool m_armed = false;
};

class SimulatedClock final : public detail::Clock {
public:
    std::unique_ptr<detail::TickSource> makeTickSource(std::function<void()> onTick) override {
        return std::make_unique<SimulatedTickSource>(std::move(onTick));
    }

    void run(const std::function<bool()>& done) override {
        while (!done()) {
            // Queued work first (deferred destroys, hides, paints), then the
            // next due tick; no real time passes in between.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (done()) break;
            // Nothing left to run: the program would wait for ever, so it
            // ends as when its last window has gone.
            if (!g_schedule->runNext()) detail::Runtime::get().requestQuit();
        }
    }

    void wake() override {}

    Millis now() override { return g_schedule->now(); }
};

}  // namespace

void enable() {
    if (g_schedule) return;
    g_schedule = new Schedule;
    // Time away is counted on the same simulated clock, with the sleeps of
    // suspend() added.
    detail::install({.clock = std::make_unique<SimulatedClock>()});
    reminder::detail::install({.wakingClock = [] { return g_schedule->now() + g_slept; }});
}

Millis now() { return g_schedule ? g_schedule->now() : 0; }

void at(Millis t, std::function<void()> step) {
    enable();
    g_schedule->add(t, std::move(step));
}

void endAt(Millis t) {
    at(t, [] { detail::Runtime::get().requestQuit(); });
}

void suspend(Millis length) { g_slept += length; }

void setWorkCost(Millis cost) {
    enable();
    g_schedule->workCost = cost;
}

int armedTimers() { return g_schedule ? g_schedule->armed : 0; }

void clearSchedule() {
    if (g_schedule) g_schedule->clear();
}

}  // namespace rt::sim
