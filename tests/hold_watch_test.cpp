// The watch of a held break, on fake sources: it ends once none of the
// presentation, the call and the do-not-disturb holds, from the event loop,
// and a presentation or a call begun while another held is waited for too,
// and named as what the break waits for; and once the bound has passed, a
// bound that may change while it waits.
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

// A desktop whose presentation, call and do-not-disturb the test turns.
struct Desktop {
    bool presenting = false, quiet = false, calling = false;
    std::function<void()> presentationOver, callOver;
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
                .inCall = [this] { return calling; },
                .watchCallEnds =
                    [this](std::function<void()> ended) {
                        callOver = std::move(ended);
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
    void call(bool on) {
        calling = on;
        if (!on && callOver) callOver();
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
    // Each step turns one source; after it, whether the hold has ended, and
    // what the break is said to wait for, before the steps and after each.
    void endsWhenNothingHolds_data() {
        QTest::addColumn<bool>("presenting");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("calling");
        QTest::addColumn<QString>("steps");     // p+ p- q+ q- c+ c-
        QTest::addColumn<QString>("ended");     // after each step: 1 ended, 0 not
        QTest::addColumn<QString>("waitsFor");  // c the call, p the presentation
        QTest::addRow("do-not-disturb ends") << false << true << false << "q-"
                                             << "1"
                                             << "pp";
        QTest::addRow("presentation ends") << true << false << false << "p-"
                                           << "1"
                                           << "pp";
        QTest::addRow("presentation ends first, then do-not-disturb") << true << true << false << "p- q-"
                                                                      << "01"
                                                                      << "ppp";
        QTest::addRow("do-not-disturb ends first, then presentation") << true << true << false << "q- p-"
                                                                      << "01"
                                                                      << "ppp";
        QTest::addRow("a presentation begun under do-not-disturb") << false << true << false << "p+ q- p-"
                                                                   << "001"
                                                                   << "pppp";
        QTest::addRow("over before the watch began") << false << false << false << ""
                                                     << ""
                                                     << "p";
        QTest::addRow("a call ends") << false << false << true << "c-"
                                     << "1"
                                     << "cp";
        QTest::addRow("a call ends first, then the presentation") << true << false << true << "c- p-"
                                                                  << "01"
                                                                  << "cpp";
        QTest::addRow("the presentation ends first, then the call") << true << false << true << "p- c-"
                                                                    << "01"
                                                                    << "ccp";
        QTest::addRow("a call begun during a presentation") << true << false << false << "c+ p- c-"
                                                            << "001"
                                                            << "ppcp";
        QTest::addRow("a call under do-not-disturb, both end") << false << true << true << "c- q-"
                                                               << "01"
                                                               << "cpp";
        QTest::addRow("a presentation begun during a call") << false << false << true << "p+ c- p-"
                                                            << "001"
                                                            << "ccpp";
    }

    void endsWhenNothingHolds() {
        QFETCH(bool, presenting);
        QFETCH(bool, quiet);
        QFETCH(bool, calling);
        QFETCH(QString, steps);
        QFETCH(QString, ended);
        QFETCH(QString, waitsFor);
        reminder::detail::setHoldLimit(0);
        Desktop desktop;
        desktop.presenting = presenting;
        desktop.quiet = quiet;
        desktop.calling = calling;
        QVERIFY(reminder::detail::mustHold(desktop.sources()) == (presenting || quiet || calling));
        int ends = 0;
        auto watch = reminder::detail::watchHold(desktop.sources(), [&ends] { ++ends; });
        auto said = [] { return reminder::detail::heldBy() == reminder::detail::HeldBy::call ? 'c' : 'p'; };
        QCOMPARE(said(), waitsFor[0]);
        QCOMPARE(ends, 0);  // never inside its own making
        QCoreApplication::processEvents();
        QCOMPARE(ends, (presenting || quiet || calling) ? 0 : 1);
        const QStringList list = steps.split(' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString& step = list[i];
            if (step == "p+") desktop.present(true);
            if (step == "p-") desktop.present(false);
            if (step == "q+") desktop.setQuiet(true);
            if (step == "q-") desktop.setQuiet(false);
            if (step == "c+") desktop.call(true);
            if (step == "c-") desktop.call(false);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(ends, ended[i] == '1' ? 1 : 0);
            QCOMPARE(said(), waitsFor[i + 1]);
        }
    }

    // A full-screen window that never leaves, a do-not-disturb left on, or a
    // microphone never let go:
    // the break opens once it has waited the bound, counted from the hold's
    // start; a bound changed meanwhile counts from there too (one already
    // past ends the hold at once, from the loop), and 0 lets it wait.
    void endsOnceTheBoundHasPassed_data() {
        QTest::addColumn<char>("holder");  // p a presentation, q do-not-disturb, c a call
        QTest::addColumn<int>("limit");
        QTest::addColumn<Millis>("changedAt");  // -1: not changed
        QTest::addColumn<int>("changedTo");
        QTest::addColumn<Millis>("ends");  // -1: not within a day
        QTest::addRow("a presentation, 60 min") << 'p' << 60 << Millis{-1} << 0 << 60 * kMinute;
        QTest::addRow("a call, 60 min") << 'c' << 60 << Millis{-1} << 0 << 60 * kMinute;
        QTest::addRow("do-not-disturb, 60 min") << 'q' << 60 << Millis{-1} << 0 << 60 * kMinute;
        QTest::addRow("the longest, a day") << 'p' << 1440 << Millis{-1} << 0 << 1440 * kMinute;
        QTest::addRow("0: no bound") << 'p' << 0 << Millis{-1} << 0 << Millis{-1};
        QTest::addRow("lowered to 20 after 30 min: at once") << 'p' << 60 << 30 * kMinute << 20 << 30 * kMinute;
        QTest::addRow("lowered to 45 after 30 min") << 'c' << 60 << 30 * kMinute << 45 << 45 * kMinute;
        QTest::addRow("raised to 90 after 30 min") << 'q' << 60 << 30 * kMinute << 90 << 90 * kMinute;
        QTest::addRow("turned on, 45, after 50 min: at once") << 'p' << 0 << 50 * kMinute << 45 << 50 * kMinute;
        QTest::addRow("turned off after 30 min") << 'q' << 60 << 30 * kMinute << 0 << Millis{-1};
    }

    void endsOnceTheBoundHasPassed() {
        QFETCH(char, holder);
        QFETCH(int, limit);
        QFETCH(Millis, changedAt);
        QFETCH(int, changedTo);
        QFETCH(Millis, ends);
        reminder::detail::setHoldLimit(limit);
        Desktop desktop;
        desktop.presenting = holder == 'p';
        desktop.quiet = holder == 'q';
        desktop.calling = holder == 'c';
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
        desktop.call(false);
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

// Makes an application object without a display, which processEvents needs.
QTEST_GUILESS_MAIN(HoldWatchTest)
#include "hold_watch_test.moc"
