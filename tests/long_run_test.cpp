// Long runs in simulated time: a working day and a thousand breaks, with
// windows, widgets, timers and tray icons back where they were after each.
#include "around_breaks.h"
#include "platform/input_age.h"
#include "program_fixture.h"
#include "reminder.h"
#include "schedule_seams.h"

namespace {

struct Census {
    int windows = 0, widgets = 0, timers = 0, trayIcons = 0;
    friend bool operator==(const Census&, const Census&) = default;
};

Census census() {
    return {int(rt::isLoaded(main_window::kWindowId)) + int(rt::isLoaded(rest::kWindowId)),
            int(QApplication::allWidgets().size()), rt::sim::armedTimers(), trayIconCount()};
}

QString describe(const Census& c) {
    return QString("windows %1, widgets %2, timers %3, tray icons %4")
        .arg(c.windows)
        .arg(c.widgets)
        .arg(c.timers)
        .arg(c.trayIcons);
}

}  // namespace

class LongRunTest : public QObject {
    Q_OBJECT

private slots:
    void init() { rt::testing::overrideTrayAvailable(true); }
    void cleanup() {
        rt::testing::overrideTrayAvailable(std::nullopt);
        rt::testing::overridePicture(std::nullopt);
    }

    void breaksLeaveNothingBehind_data() {
        QTest::addColumn<int>("breaks");
        QTest::addColumn<bool>("hiddenInTray");
        QTest::addColumn<bool>("picture");
        QTest::addRow("a working day, window shown") << 8 << false << true;
        QTest::addRow("a working day, hidden in the tray") << 8 << true << true;
        // Without the picture, whose decoding and scaling per break would
        // make this run take minutes; the working days cover that path.
        QTest::addRow("a thousand breaks") << 1000 << true << false;
    }

    void breaksLeaveNothingBehind() {
        QFETCH(int, breaks);
        QFETCH(bool, hiddenInTray);
        QFETCH(bool, picture);
        if (!picture) rt::testing::overridePicture(std::span<const unsigned char>());
        ProgramRun run;
        run.clickStartStop(0);
        if (hiddenInTray) run.at(1 * minute, [] { mainHost()->showMinimized(); });
        Census before;
        run.at(30 * minute, [&before] { before = census(); });
        std::vector<Census> afterEach;
        // Half a minute after each break's end, everything is as before it.
        rt::testing::setWindowObserver(nullptr);
        int seen = 0;
        rt::testing::setWindowObserver([&](rt::WindowId id, bool loaded) {
            if (id == rest::kWindowId && !loaded) {
                ++seen;
                run.after(30 * second, [&afterEach] { afterEach.push_back(census()); });
            }
        });
        run.run(breaks * hour + 10 * minute);
        QCOMPARE(seen, breaks);
        QCOMPARE(int(afterEach.size()), breaks);
        QCOMPARE(before.windows, 1);
        QCOMPARE(before.timers, 1);
        QCOMPARE(before.trayIcons, hiddenInTray ? 1 : 0);
        for (std::size_t i = 0; i < afterEach.size(); ++i)
            QVERIFY2(afterEach[i] == before, qPrintable(QString("after break %1: %2, before: %3")
                                                            .arg(i + 1)
                                                            .arg(describe(afterEach[i]), describe(before))));
        QCOMPARE(mainHost()->isVisible(), !hiddenInTray);
    }

    // Each break opens at the click + k hours to the millisecond, however
    // long each tick, each preparation ahead and each step of a break's
    // nested loop takes: nothing is re-armed from a moment that came late.
    void breaksStayOnTheGrid_data() {
        QTest::addColumn<int>("breaks");
        QTest::addColumn<int>("costMs");
        QTest::addColumn<int>("noticeSeconds");
        QTest::addRow("a working day, work free") << 8 << 0 << 0;
        QTest::addRow("a working day, everything costs 150 ms") << 8 << 150 << 0;
        QTest::addRow("a working day with the notice, 150 ms") << 8 << 150 << 60;
        QTest::addRow("a thousand breaks, 150 ms") << 1000 << 150 << 0;
    }

    void breaksStayOnTheGrid() {
        QFETCH(int, breaks);
        QFETCH(int, costMs);
        QFETCH(int, noticeSeconds);
        rt::testing::overridePicture(std::span<const unsigned char>());
        rt::testing::overrideSchedule(reminder::Schedule{.noticeSeconds = noticeSeconds});
        ProgramRun run;
        run.clickStartStop(0);
        run.at(1, [costMs] { rt::sim::setWorkCost(costMs); });
        run.run(breaks * hour + 10 * minute);
        rt::sim::setWorkCost(0);
        rt::testing::overrideSchedule(std::nullopt);
        QCOMPARE(int(run.opened.size()), breaks);
        for (int k = 1; k <= breaks; ++k)
            QVERIFY2(
                run.opened[k - 1] == k * hour,
                qPrintable(QString("break %1 opened at %2 ms, not %3").arg(k).arg(run.opened[k - 1]).arg(k * hour)));
    }

    // The grid counts from the person's click, which the windowing system
    // stamped, not from the moment the program got to handling it; a click
    // of unknown age, or one the program made, counts from its handling.
    void breaksCountFromTheClick_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<int>("ageMs");  // -1: the stamp's age is unknown
        QTest::addColumn<int>("expectedOrigin");
        QTest::addRow("a click handled 40 ms after it came") << true << 40 << 960;
        QTest::addRow("a click handled at once") << true << 0 << 1000;
        QTest::addRow("a stamp from another clock") << true << -1 << 1000;
        QTest::addRow("a click made by the program") << false << 40 << 1000;
    }

    void breaksCountFromTheClick() {
        QFETCH(bool, byMouse);
        QFETCH(int, ageMs);
        QFETCH(int, expectedOrigin);
        rt::testing::overridePicture(std::span<const unsigned char>());
        rt::testing::overrideInputAge([ageMs](unsigned long) -> std::optional<std::int64_t> {
            if (ageMs < 0) return std::nullopt;
            return ageMs;
        });
        ProgramRun run;
        Millis untilNext = -1;
        run.at(1000, [byMouse, &run, &untilNext] {
            if (byMouse)
                QTest::mouseClick(startStopButton(), Qt::LeftButton);
            else
                startStopButton()->click();
            untilNext = *reminder::current()->nextBreak() - rt::sim::now();
            // A timer armed later, away from any click, counts from then.
            run.after(10 * minute, [] { QVERIFY(rt::armedFrom() == rt::now()); });
        });
        run.run(3 * hour + 10 * minute);
        rt::testing::overrideInputAge(nullptr);
        QCOMPARE(untilNext, expectedOrigin + hour - 1000);
        QCOMPARE(int(run.opened.size()), 3);
        for (int k = 1; k <= 3; ++k) QCOMPARE(run.opened[k - 1], expectedOrigin + k * hour);
    }

    // The age of a stamp on a 32-bit millisecond clock that wraps.
    void stampAges_data() {
        QTest::addColumn<uint>("stamp");
        QTest::addColumn<uint>("now");
        QTest::addColumn<int>("age");  // -1: none
        QTest::addRow("3 ms ago") << 1000u << 1003u << 3;
        QTest::addRow("this very millisecond") << 5u << 5u << 0;
        QTest::addRow("across the wrap") << 0xFFFFFFFEu << 2u << 4;
        QTest::addRow("the oldest taken") << 1000u << 1250u << 250;
        QTest::addRow("older than any event being handled") << 1000u << 1251u << -1;
        QTest::addRow("a stamp ahead of now") << 1003u << 1000u << -1;
        QTest::addRow("another clock altogether") << 0u << 3'600'000u << -1;
    }

    void stampAges() {
        QFETCH(uint, stamp);
        QFETCH(uint, now);
        QFETCH(int, age);
        const auto got = rt::detail::platform::ageOnWrappingClock(stamp, now);
        QCOMPARE(got.has_value(), age >= 0);
        if (got) QCOMPARE(int(*got), age);
    }
};

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
