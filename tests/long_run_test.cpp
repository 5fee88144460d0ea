// Long runs in simulated time: a working day and a thousand breaks, with
// windows, widgets, timers and tray icons back where they were after each.
#include "program_fixture.h"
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
};

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
