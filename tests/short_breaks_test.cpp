// Short breaks in the reminder's state object, on a clock of the test's
// own: where they fall between the hourly breaks, and what the long breaks,
// postpone, skip, a pause and time away do to them.
#include <QtTest>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "fake_clock.h"
#include "reminder.h"
#include "status_line.h"
#include "wall_clock_start.h"

using reminder::Millis;
using reminder::Reminder;
using reminder::testing::FakeClock;

namespace {

constexpr Millis kMinute = 60'000;
constexpr Millis kHour = 60 * kMinute;

// Armed at 0 on an hourly grid; a long break is up for breakLength after
// it opens; short breaks every `every`.
struct Run {
    FakeClock clock;
    Millis breakLength = 5 * kMinute;
    std::vector<Millis> longs, shorts;
    bool away = false;
    bool started = false;
    bool shortUp = false;
    bool presenting = false;
    void press() {
        started = !started;
        if (started)
            reminder->arm(static_cast<int>(kHour));
        else
            reminder->disarm();
    }
    bool longUp() const { return !longs.empty() && clock.now() < longs.back() + breakLength; }
    std::unique_ptr<Reminder> reminder = std::make_unique<Reminder>(Reminder::Hooks{
        .makeTicks = [this](std::function<void()> f) { return clock.make(std::move(f)); },
        .openBreak = [this] { longs.push_back(clock.now()); },
        .makeTimer = [this](std::function<void()> f) { return clock.make(std::move(f)); },
        .now = [this] { return clock.now(); },
        .showNotice = [](int) {},
        .withdrawNotice = [] {},
        .awayLongEnough = [this] { return away; },
        .breakShown = [this] { return longUp(); },
        .mustWait = [this] { return presenting; },
        .watchUntilFree = [](std::function<void()>) { return std::make_shared<int>(0); },
        .pressStartStop = [this] { press(); },
        .openShortBreak = [this] { shorts.push_back(clock.now()); },
        .shortBreakShown = [this] { return shortUp; },
    });
};

using Times = QList<qint64>;
Times times(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }
Times minutes(std::initializer_list<int> list) {
    Times t;
    for (int m : list) t.push_back(m * kMinute);
    return t;
}
Times later(Times t, Millis by) {
    for (qint64& at : t) at += by;
    return t;
}
Times everyFrom(int from, int to, int step) {
    Times t;
    for (int m = from; m <= to; m += step) t.push_back(m * kMinute);
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(Times)

class ShortBreaksTest : public QObject {
    Q_OBJECT

private slots:
    // Times of day on a wall clock at 08:00 UTC when the fake clock reads 0.
    void initTestCase() { readTimesOnTheWallClockStart(); }

    // Short breaks every `every` minutes, one step of steering at `at`,
    // then until 2:03: where the short and the long breaks fall.
    void shortBreaksBetweenTheLongOnes_data() {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("breakMinutes");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("at");
        QTest::addColumn<Times>("shorts");
        QTest::addColumn<Times>("longs");
        QTest::addColumn<Millis>("late");
        const Times hourly = minutes({60, 120});
        QTest::addRow("timers 20 ms late: the same slots")
            << 20 << 5 << "" << 0 << minutes({20, 40, 80, 100}) << hourly << Millis{20};
        QTest::addRow("off") << 0 << 5 << "" << 0 << Times{} << hourly << Millis{0};
        QTest::addRow("20 of 60: the long one at 60 instead")
            << 20 << 5 << "" << 0 << minutes({20, 40, 80, 100}) << hourly << Millis{0};
        QTest::addRow("25 of 60: none less than 25 before a long one")
            << 25 << 5 << "" << 0 << minutes({25, 75}) << hourly << Millis{0};
        QTest::addRow("none while a long break is up")
            << 5 << 7 << "" << 0 << everyFrom(5, 55, 5) + everyFrom(70, 115, 5) << hourly << Millis{0};
        QTest::addRow("long postponed: the grid of shorts stays")
            << 20 << 5 << "postpone" << 30 << minutes({20, 40, 80, 100}) << minutes({65, 120}) << Millis{0};
        QTest::addRow("long skipped: its moment stays empty")
            << 20 << 5 << "skip" << 30 << minutes({20, 40, 80, 100}) << minutes({120}) << Millis{0};
        QTest::addRow("paused 30 min: none meanwhile, then on the new grid")
            << 20 << 5 << "pause" << 30 << minutes({20, 80, 100}) << minutes({120}) << Millis{0};
        QTest::addRow("stopped: none") << 20 << 5 << "press" << 30 << minutes({20}) << Times{} << Millis{0};
        QTest::addRow("back from time away: both grids from then")
            << 20 << 5 << "restart" << 50 << minutes({20, 40, 70, 90}) << minutes({110}) << Millis{0};
        QTest::addRow("away when one is due: none")
            << 20 << 5 << "away" << 35 << minutes({20, 80, 100}) << hourly << Millis{0};
        QTest::addRow("during a presentation: none")
            << 20 << 5 << "present" << 35 << minutes({20, 80, 100}) << hourly << Millis{0};
        QTest::addRow("short postponed 5 min")
            << 20 << 5 << "postponeShort" << 10 << minutes({25, 40, 80, 100}) << hourly << Millis{0};
        QTest::addRow("short postponed too near the long one: gone")
            << 20 << 5 << "postponeShort" << 30 << minutes({20, 80, 100}) << hourly << Millis{0};
        QTest::addRow("short skipped") << 20 << 5 << "skipShort" << 10 << minutes({40, 80, 100}) << hourly << Millis{0};
        QTest::addRow("turned on while armed: on the Start click's grid")
            << 20 << 5 << "on" << 30 << minutes({40, 80, 100}) << hourly << Millis{0};
    }

    void shortBreaksBetweenTheLongOnes() {
        QFETCH(int, every);
        QFETCH(int, breakMinutes);
        QFETCH(QString, action);
        QFETCH(int, at);
        QFETCH(Times, shorts);
        QFETCH(Times, longs);
        QFETCH(Millis, late);
        Run run;
        run.clock.late = late;
        run.breakLength = breakMinutes * kMinute;
        if (action != "on") run.reminder->setShortInterval(every * kMinute);
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(at * kMinute, [&] {
            if (action == "postpone") run.reminder->postpone(5 * kMinute);
            if (action == "skip") run.reminder->skip();
            if (action == "pause") run.reminder->pause(30 * kMinute);
            if (action == "press") run.press();
            if (action == "restart") run.reminder->restart();
            if (action == "away") run.away = true;
            if (action == "present") run.presenting = true;
            if (action == "postponeShort") run.reminder->postponeShort(5 * kMinute);
            if (action == "skipShort") run.reminder->skipShort();
            if (action == "on") run.reminder->setShortInterval(every * kMinute);
        });
        if (action == "away") steps.emplace((at + 10) * kMinute, [&] { run.away = false; });
        if (action == "present") steps.emplace((at + 10) * kMinute, [&] { run.presenting = false; });
        run.clock.run(2 * kHour + 3 * kMinute, std::move(steps));
        // Each as late as its timer, no later.
        QCOMPARE(times(run.shorts), later(shorts, late));
        QCOMPARE(times(run.longs), later(longs, late));
    }

    // A short break that is up when it is postponed comes back that much
    // later from now; skipped, the next one keeps its place.
    void steeringTheShortBreakThatIsUp_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Times>("shorts");
        QTest::addRow("postponed") << "postponeShort"
                                   << (Times{20 * kMinute, 25 * kMinute + 10'000} + minutes({40, 80}));
        QTest::addRow("skipped") << "skipShort" << minutes({20, 40, 80});
    }

    void steeringTheShortBreakThatIsUp() {
        QFETCH(QString, action);
        QFETCH(Times, shorts);
        Run run;
        run.reminder->setShortInterval(20 * kMinute);
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(20 * kMinute + 1, [&] { run.shortUp = true; });
        steps.emplace(20 * kMinute + 10'000, [&] {
            if (action == "postponeShort") run.reminder->postponeShort(5 * kMinute);
            if (action == "skipShort") run.reminder->skipShort();
            run.shortUp = false;
        });
        run.clock.run(90 * kMinute, std::move(steps));
        QCOMPARE(times(run.shorts), shorts);
        QCOMPARE(times(run.longs), minutes({60}));
    }

    // The status names the short break when it comes first, and only then;
    // which break comes first is what the steering acts on.
    void theNextShortBreakInWords_data() {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("shortFirst");
        QTest::addRow("off") << 0 << 10 << "下次休息 09:00"
                             << "下次休息 09:00" << false;
        QTest::addRow("a short one first") << 20 << 10 << "下次休息 09:00；短休息 08:20"
                                           << "下次休息 09:00；短休息 08:20" << true;
        QTest::addRow("none before the long one") << 20 << 45 << "下次休息 09:00"
                                                  << "下次休息 09:00" << false;
    }

    void theNextShortBreakInWords() {
        QFETCH(int, every);
        QFETCH(int, at);
        QFETCH(QString, line);
        QFETCH(QString, status);
        QFETCH(bool, shortFirst);
        Run run;
        run.reminder->setShortInterval(every * kMinute);
        run.press();
        run.clock.run(at * kMinute);
        const reminder::Outlook outlook = reminder::outlookOf(run.reminder.get());
        QCOMPARE(QString::fromStdString(reminder::outlookLine(outlook)), line);
        QCOMPARE(QString::fromStdString(reminder::statusWords(outlook)), status);
        QCOMPARE(run.reminder->shortComesFirst(), shortFirst);
    }
};

QTEST_MAIN(ShortBreaksTest)
#include "short_breaks_test.moc"
