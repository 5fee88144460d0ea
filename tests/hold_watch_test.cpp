// The watch of a held break, on fake sources: it ends once neither the
// presentation nor the do-not-disturb holds, from the event loop, and a
// presentation begun while the do-not-disturb held is waited for too; and
// once the bound has passed, a bound that may change while it waits.
#include "hold_watch.h"

#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

using reminder::detail::HoldSources;
using reminder::platform::Watch;
using Millis = std::int64_t;

namespace {

constexpr Millis kMinute = 60'000;

// A clock the test moves, with its timers: each fires when the clock
// passes its due time.
struct FakeTime {
    struct Timer final : rt::TickSource {
        FakeTime* time;
        std::function<void()> onTick;
        Millis due = -1, interval = 0;
        Timer(FakeTime* t, std::function<void()> f) : time(t), onTick(std::move(f)) { time->timers.push_back(this); }
        ~Timer() override { std::erase(time->timers, this); }
        void arm(int ms) override { due = time->now + (interval = ms); }
        void disarm() override { due = -1; }
    };
    Millis now = 0;
    std::vector<Timer*> timers;

    void runTo(Millis t) {
        for (;;) {
            QCoreApplication::processEvents();
            Timer* next = nullptr;
            for (Timer* timer : timers)
                if (timer->due >= 0 && timer->due <= t && (!next || timer->due < next->due)) next = timer;
            if (!next) break;
            now = next->due;
            next->due = now + std::max<Millis>(next->interval, 1);
            next->onTick();
        }
        now = t;
        QCoreApplication::processEvents();
    }
};

// A desktop whose presentation and do-not-disturb the test turns.
struct Desktop {
    bool presenting = false, quiet = false;
    std::function<void()> presentationOver;
    std::function<void(bool)> quietChanged;
    int presentationWatches = 0;

    FakeTime time;

    HoldSources sources() {
        return {.presenting = [this] { return presenting; },
                .watchPresenting =
                    [this](std::function<void()> ended) {
                        ++presentationWatches;
                        presentationOver = std::move(ended);
                        return std::make_unique<Watch>();
                    },
                .doNotDisturb = [this] { return quiet; },
                .watchDoNotDisturb =
                    [this](std::function<void(bool)> changed) {
                        quietChanged = std::move(changed);
                        quietChanged(quiet);
                        return std::make_unique<Watch>();
                    },
                .now = [this] { return time.now; },
                .makeTimer =
                    [this](std::function<void()> onTick) {
                        return std::make_unique<FakeTime::Timer>(&time, std::move(onTick));
                    }};
    }
    void present(bool on) {
        presenting = on;
        if (!on && presentationOver) presentationOver();
    }
    void setQuiet(bool on) {
        quiet = on;
        if (quietChanged) quietChanged(on);
    }
};

}  // namespace

class HoldWatchTest : public QObject {
    Q_OBJECT

private slots:
    // Each step turns one source; after it, whether the hold has ended.
    void endsWhenNothingHolds_data() {
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("steps");  // p+ p- q+ q-
        QTest::addColumn<QString>("ended");  // after each step: 1 ended, 0 not
        QTest::addRow("do-not-disturb ends") << false << true << "q-"
                                             << "1";
        QTest::addRow("presentation ends") << true << false << "p-"
                                           << "1";
        QTest::addRow("presentation ends first, then do-not-disturb") << true << true << "p- q-"
                                                                      << "01";
        QTest::addRow("do-not-disturb ends first, then presentation") << true << true << "q- p-"
                                                                      << "01";
        QTest::addRow("a presentation begun under do-not-disturb") << false << true << "p+ q- p-"
                                                                   << "001";
        QTest::addRow("over before the watch began") << false << false << ""
                                                     << "";
    }

    void endsWhenNothingHolds() {
        QFETCH(bool, presenting);
        QFETCH(bool, quiet);
        QFETCH(QString, steps);
        QFETCH(QString, ended);
        reminder::detail::setHoldLimit(0);
        Desktop desktop;
        desktop.presenting = presenting;
        desktop.quiet = quiet;
        QVERIFY(reminder::detail::mustHold(desktop.sources()) == (presenting || quiet));
        int ends = 0;
        auto watch = reminder::detail::watchHold(desktop.sources(), [&ends] { ++ends; });
        QCOMPARE(ends, 0);  // never inside its own making
        QCoreApplication::processEvents();
        QCOMPARE(ends, (presenting || quiet) ? 0 : 1);
        const QStringList list = steps.split(' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString& step = list[i];
            if (step == "p+") desktop.present(true);
            if (step == "p-") desktop.present(false);
            if (step == "q+") desktop.setQuiet(true);
            if (step == "q-") desktop.setQuiet(false);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(ends, ended[i] == '1' ? 1 : 0);
        }
    }

    // A full-screen window that never leaves, or a do-not-disturb left on:
    // the break opens once it has waited the bound, counted from the hold's
    // start; a bound changed meanwhile counts from there too (one already
    // past ends the hold at once, from the loop), and 0 lets it wait.
    void endsOnceTheBoundHasPassed_data() {
        QTest::addColumn<bool>("quiet");  // held by do-not-disturb, else by a presentation
        QTest::addColumn<int>("limit");
        QTest::addColumn<Millis>("changedAt");  // -1: not changed
        QTest::addColumn<int>("changedTo");
        QTest::addColumn<Millis>("ends");  // -1: not within a day
        QTest::addRow("a presentation, 60 min") << false << 60 << Millis{-1} << 0 << 60 * kMinute;
        QTest::addRow("do-not-disturb, 60 min") << true << 60 << Millis{-1} << 0 << 60 * kMinute;
        QTest::addRow("the longest, a day") << false << 1440 << Millis{-1} << 0 << 1440 * kMinute;
        QTest::addRow("0: no bound") << false << 0 << Millis{-1} << 0 << Millis{-1};
        QTest::addRow("lowered to 20 after 30 min: at once") << false << 60 << 30 * kMinute << 20 << 30 * kMinute;
        QTest::addRow("lowered to 45 after 30 min") << false << 60 << 30 * kMinute << 45 << 45 * kMinute;
        QTest::addRow("raised to 90 after 30 min") << true << 60 << 30 * kMinute << 90 << 90 * kMinute;
        QTest::addRow("turned on, 45, after 50 min: at once") << false << 0 << 50 * kMinute << 45 << 50 * kMinute;
        QTest::addRow("turned off after 30 min") << true << 60 << 30 * kMinute << 0 << Millis{-1};
    }

    void endsOnceTheBoundHasPassed() {
        QFETCH(bool, quiet);
        QFETCH(int, limit);
        QFETCH(Millis, changedAt);
        QFETCH(int, changedTo);
        QFETCH(Millis, ends);
        reminder::detail::setHoldLimit(limit);
        Desktop desktop;
        desktop.presenting = !quiet;
        desktop.quiet = quiet;
        std::vector<Millis> endings;
        auto watch = reminder::detail::watchHold(desktop.sources(), [&] { endings.push_back(desktop.time.now); });
        if (changedAt >= 0) {
            desktop.time.runTo(changedAt);
            reminder::detail::setHoldLimit(changedTo);
            QVERIFY(endings.empty());  // never inside the change
        }
        desktop.time.runTo(24 * 60 * kMinute + 1);
        QCOMPARE(endings, ends >= 0 ? std::vector<Millis>{ends} : std::vector<Millis>{});
        // Once in all: after the bound, the hold's own end adds nothing.
        desktop.present(false);
        desktop.setQuiet(false);
        desktop.time.runTo(desktop.time.now + kMinute);
        QCOMPARE(endings.size(), 1u);
    }

    // The hold's own end comes first: the bound then opens nothing more.
    void anEndBeforeTheBoundIsTheOnlyOne() {
        reminder::detail::setHoldLimit(60);
        Desktop desktop;
        desktop.presenting = true;
        int ends = 0;
        auto watch = reminder::detail::watchHold(desktop.sources(), [&ends] { ++ends; });
        desktop.time.runTo(10 * kMinute);
        desktop.present(false);
        desktop.time.runTo(3 * 60 * kMinute);
        QCOMPARE(ends, 1);
    }
};

QTEST_GUILESS_MAIN(HoldWatchTest)
#include "hold_watch_test.moc"
