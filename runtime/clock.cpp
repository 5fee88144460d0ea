// Real timers and loops on Qt, and the simulated clock behind
// simulated_time.h.
#include "clock.h"
#include "simulated_time.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace rt::detail {
namespace {

class QtTickSource final : public TickSource {
public:
    explicit QtTickSource(std::function<void()> onTick) {
        // A coarse timer may be 5 % off, three minutes in an hour.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
    }
    void arm(int intervalMs) override { m_timer.start(intervalMs); }
    void disarm() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class QtClock final : public Clock {
public:
    std::unique_ptr<TickSource> makeTickSource(std::function<void()> onTick) override {
        return std::make_unique<QtTickSource>(std::move(onTick));
    }

    void run(const std::function<bool()>& done) override {
        if (done())
            return;
        QEventLoop loop;
        m_loops.push_back({&loop, &done});
        loop.exec();
        m_loops.pop_back();
    }

    void wake() override {
        // An outer loop told to exit ends once the inner ones have returned.
        for (auto& [loop, done] : m_loops)
            if ((*done)())
                loop->exit(0);
    }

private:
    std::vector<std::pair<QEventLoop*, const std::function<bool()>*>> m_loops;
};

// Due entries of the simulated clock, ordered by time and then by the order
// they were added.
class SimulatedSchedule {
public:
    using Key = std::pair<sim::Millis, std::uint64_t>;

    Key add(sim::Millis due, std::function<void()> fn) {
        Key key{std::max(due, m_now), m_sequence++};
        m_entries.emplace(key, std::move(fn));
        return key;
    }
    void remove(const Key& key) { m_entries.erase(key); }

    // Advances the clock to the earliest entry and runs it; false if none.
    bool runNext() {
        if (m_entries.empty())
            return false;
        auto first = m_entries.begin();
        m_now = first->first.first;
        auto fn = std::move(first->second);
        m_entries.erase(first);
        fn();
        return true;
    }

    void clear() { m_entries.clear(); }
    sim::Millis now() const { return m_now; }
    int armed = 0;

private:
    std::map<Key, std::function<void()>> m_entries;
    std::uint64_t m_sequence = 0;
    sim::Millis m_now = 0;
};

SimulatedSchedule* g_schedule = nullptr;

class SimulatedTickSource final : public TickSource {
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
        if (!m_armed)
            return;
        g_schedule->remove(m_key);
        m_armed = false;
        --g_schedule->armed;
    }

private:
    void schedule(sim::Millis due) {
        m_key = g_schedule->add(due, [this, due] {
            // Periodic from the due time, so ticks never drift.
            schedule(due + m_interval);
            m_onTick();
        });
        m_armed = true;
    }

    std::function<void()> m_onTick;
    SimulatedSchedule::Key m_key{};
    int m_interval = 0;
    bool m_armed = false;
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(std::function<void()> onStarved) : m_onStarved(std::move(onStarved)) {}

    std::unique_ptr<TickSource> makeTickSource(std::function<void()> onTick) override {
        return std::make_unique<SimulatedTickSource>(std::move(onTick));
    }

    void run(const std::function<bool()>& done) override {
        while (!done()) {
            // Queued work first (deferred destroys, hides, paints), then the
            // next due tick; no real time passes in between.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (done())
                break;
            if (!g_schedule->runNext())
                m_onStarved();
        }
    }

    void wake() override {}

private:
    std::function<void()> m_onStarved;
};

}  // namespace

void clearSimulatedSchedule() {
    if (g_schedule)
        g_schedule->clear();
}

std::unique_ptr<Clock> makeQtClock() { return std::make_unique<QtClock>(); }

std::unique_ptr<Clock> makeSimulatedClock(std::function<void()> onStarved) {
    return std::make_unique<SimulatedClock>(std::move(onStarved));
}

}  // namespace rt::detail

namespace rt::sim {

void enable() {
    if (!detail::g_schedule)
        detail::g_schedule = new detail::SimulatedSchedule;
}

bool enabled() { return detail::g_schedule != nullptr; }

Millis now() { return detail::g_schedule ? detail::g_schedule->now() : 0; }

void at(Millis t, std::function<void()> step) {
    enable();
    detail::g_schedule->add(t, std::move(step));
}

int armedTimers() { return detail::g_schedule ? detail::g_schedule->armed : 0; }

}  // namespace rt::sim
