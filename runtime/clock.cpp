// Real timers and loops on Qt, and the injection point for other ones.
#include "clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>
#include <vector>

#include "internal.h"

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
        if (done()) return;
        QEventLoop loop;
        m_loops.push_back({&loop, &done});
        loop.exec();
        m_loops.pop_back();
    }

    void wake() override {
        // An outer loop told to exit ends once the inner ones have returned.
        for (auto& [loop, done] : m_loops)
            if ((*done)()) loop->exit(0);
    }

    Millis now() override { return m_started.elapsed(); }

private:
    std::vector<std::pair<QEventLoop*, const std::function<bool()>*>> m_loops;
    QElapsedTimer m_started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

}  // namespace

std::unique_ptr<Clock> makeQtClock() { return std::make_unique<QtClock>(); }

void install(Surroundings surroundings) {
    auto& runtime = Runtime::get();
    if (surroundings.clock) runtime.clock = std::move(surroundings.clock);
    if (surroundings.trayAvailable) runtime.trayAvailable = std::move(surroundings.trayAvailable);
    if (surroundings.rewriteInterval) runtime.rewriteInterval = std::move(surroundings.rewriteInterval);
}

}  // namespace rt::detail
