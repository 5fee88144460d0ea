// The reminder's state object alone, on a clock of the test's own: where
// the breaks fall on the grid of the Start click, and what postpone, skip,
// a break now, a pause, a notice and time away do to them.
#include "reminder.h"

#include <QtTest>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "fake_clock.h"
#include "hold_watch.h"
#include "status_line.h"
#include "wall_clock_start.h"

using reminder::Millis;
using reminder::Reminder;

namespace {

constexpr Millis kMinute = 60'000;
constexpr Millis kHour = 60 * kMinute;

using reminder::testing::FakeClock;

struct Run {
    FakeClock clock;
    // The program's Start/Stop button, which arms the reminder with the
    // hourly interval or disarms it; its caption is whether it is armed.
    bool started = false;
    void press() {
        started = !started;
        if (started)
            reminder->arm(static_cast<int>(kHour));
        else
            reminder->disarm();
    }
    std::vector<Millis> breaks, notices, heldNotices;
    bool away = false;
    // A presentation: breaks wait while it runs, watched only while one waits.
    bool presenting = false;
    std::weak_ptr<void> watch;
    std::function<void()> ended;
    // The presentation held through the program's own hold watch, as a
    // call that goes on.
    bool asCall = false;
    void present(bool on) {
        presenting = on;
        if (!on && !watch.expired() && ended) ended();
    }
    std::unique_ptr<Reminder> reminder = std::make_unique<Reminder>(Reminder::Hooks{
        .makeTicks = [this](std::function<void()> f) { return clock.make(std::move(f)); },
        .openBreak = [this] { breaks.push_back(clock.now()); },
        .makeTimer = [this](std::function<void()> f) { return clock.make(std::move(f)); },
        .now = [this] { return clock.now(); },
        .showNotice = [this](int) { notices.push_back(clock.now()); },
        .withdrawNotice = [] {},
        .awayLongEnough = [this] { return away; },
        .breakShown = [] { return false; },
        .mustWait = [this] { return presenting; },
        .watchUntilFree =
            [this](std::function<void()> f) {
                if (asCall)
                    return std::shared_ptr<void>(reminder::detail::watchHold(
                        {.inCall = [] { return true; },
                         .watchCallEnds = [](auto) { return std::make_unique<reminder::platform::Watch>(); }},
                        std::move(f)));
                ended = std::move(f);
                auto made = std::make_shared<int>(0);
                watch = made;
                return std::shared_ptr<void>(made);
            },
        .showHeldNotice = [this] { heldNotices.push_back(clock.now()); },
        .pressStartStop = [this] { press(); },
    });
};

using Times = QList<qint64>;
// Turns recorded times into the list type of the data tables, so that QCOMPARE can compare the two
// directly.
Times times(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Times)

class ReminderTest : public QObject {
    Q_OBJECT

private slots:
    // Times of day on a wall clock at 08:00 UTC when the fake clock reads 0.
    void initTestCase() { readTimesOnTheWallClockStart(); }

    // A pause is the program's Stop, then its Start at the end (or when the
    // person presses Start, or it is ended early); a pause in a pause counts
    // from itself; stopped there is nothing to pause. Steps at 0:45 and
    // 0:50, then until 3:30: the breaks, and the button at 0:46 and at the end.
    void aPauseIsTheProgramsStopAndStart_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<Times>("breaks");
        QTest::addColumn<bool>("startedDuring");
        QTest::addColumn<bool>("startedAfter");
        const Millis m = kMinute, h = kHour;
        QTest::addRow("its end") << "pause"
                                 << "" << Times{2 * h + 15 * m, 3 * h + 15 * m} << false << true;
        QTest::addRow("ended early") << "pause"
                                     << "resume" << Times{h + 50 * m, 2 * h + 50 * m} << false << true;
        QTest::addRow("Start pressed meanwhile") << "pause"
                                                 << "press" << Times{h + 50 * m, 2 * h + 50 * m} << false << true;
        QTest::addRow("a pause in a pause") << "pause"
                                            << "pause" << Times{2 * h + 20 * m, 3 * h + 20 * m} << false << true;
        QTest::addRow("stopped: nothing to pause") << "press"
                                                   << "pause" << Times{} << false << false;
    }

    void aPauseIsTheProgramsStopAndStart() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(Times, breaks);
        QFETCH(bool, startedDuring);
        QFETCH(bool, startedAfter);
        Run run;
        run.press();
        const auto act = [&run](const QString& what) {
            return [&run, what] {
                if (what == "pause") run.reminder->pause(30 * kMinute);
                if (what == "resume") QVERIFY(run.reminder->resume());
                if (what == "press") run.press();
            };
        };
        bool during = !startedDuring;
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(45 * kMinute, act(first));
        steps.emplace(46 * kMinute, [&] { during = run.started; });
        steps.emplace(50 * kMinute, act(second));
        run.clock.run(3 * kHour + 30 * kMinute, std::move(steps));
        QCOMPARE(times(run.breaks), breaks);
        QCOMPARE(during, startedDuring);
        QCOMPARE(run.started, startedAfter);
        QCOMPARE(run.reminder->state(), startedAfter ? Reminder::State::armed : Reminder::State::stopped);
    }

    // Each state in one wording: the program's own ("下次休息 09:00") and the
    // terminal's (--status), at 0:50 of an hourly grid armed at 0 (08:00).
    void theStateInWords_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("status");
        QTest::addRow("armed") << ""
                               << "下次休息 09:00"
                               << "下次休息 09:00";
        QTest::addRow("postponed") << "postpone"
                                   << "推迟到 09:05"
                                   << "下次休息 09:05（已推迟）";
        QTest::addRow("skipped") << "skip"
                                 << "下次休息 10:00"
                                 << "下次休息 10:00";
        QTest::addRow("held") << "held"
                              << "演示结束后开始休息"
                              << "休息等到演示结束后开始";
        QTest::addRow("held by a call") << "call"
                                        << "通话结束后开始休息"
                                        << "休息等到通话结束后开始";
        QTest::addRow("paused") << "pause"
                                << "暂停至 09:20"
                                << "暂停至 09:20";
        QTest::addRow("stopped") << "press"
                                 << "提醒未开始"
                                 << "已停止";
    }

    void theStateInWords() {
        QFETCH(QString, action);
        QFETCH(QString, line);
        QFETCH(QString, status);
        Run run;
        run.press();
        run.asCall = action == "call";
        if (action == "held" || action == "call") {
            // Due at 1:00 during a presentation; said at 1:10.
            std::multimap<Millis, std::function<void()>> steps;
            steps.emplace(50 * kMinute, [&run] { run.present(true); });
            run.clock.run(70 * kMinute, std::move(steps));
        } else {
            run.clock.run(50 * kMinute);
        }
        if (action == "postpone") run.reminder->postpone(5 * kMinute);
        if (action == "skip") run.reminder->skip();
        if (action == "pause") run.reminder->pause(30 * kMinute);
        if (action == "press") run.press();
        const reminder::Outlook outlook = reminder::outlookOf(run.reminder.get());
        QCOMPARE(QString::fromStdString(reminder::outlookLine(outlook)), line);
        QCOMPARE(QString::fromStdString(reminder::statusWords(outlook)), status);
    }

    // Start at 0 with an hourly interval; one step of steering, then three
    // hours: where the breaks fall, and when the next one is said to come.
    void steeringKeepsTheGrid_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<Times>("breaks");
        QTest::addRow("nothing") << "" << qint64(0) << Times{kHour, 2 * kHour, 3 * kHour};
        // At 0:59 the break of 1:00 moves to 1:05, while 2:00 and 3:00 stay where they were:
        // postponing moves one break, not the grid.
        QTest::addRow("postpone 5 min") << "postpone" << qint64(59 * kMinute)
                                        << Times{kHour + 5 * kMinute, 2 * kHour, 3 * kHour};
        // Two postponements add up: 1:00 becomes 1:05 and then 1:10.
        QTest::addRow("postpone twice") << "postpone postpone" << qint64(59 * kMinute)
                                        << Times{kHour + 10 * kMinute, 2 * kHour, 3 * kHour};
        // The first moves 1:00 to 2:00 and the second to 2:05. That is past the break of 2:00, so
        // the two become one at 2:00 instead of two breaks five minutes apart.
        QTest::addRow("postpone past the next hour")
            << "postpone60 postpone" << qint64(30 * kMinute) << Times{2 * kHour, 3 * kHour};
        QTest::addRow("skip") << "skip" << qint64(10 * kMinute) << Times{2 * kHour, 3 * kHour};
        // Skipping drops the break that was put off to 1:05, and the one at 1:00 does not come
        // back.
        QTest::addRow("skip a postponed break")
            << "postpone skip" << qint64(59 * kMinute) << Times{2 * kHour, 3 * kHour};
        // A break asked for at 0:20 is an extra one; 1:00 still comes.
        QTest::addRow("break now") << "now" << qint64(20 * kMinute) << Times{20 * kMinute, kHour, 2 * kHour, 3 * kHour};
        // The pause runs from 0:45 to 1:15, and a full hour is counted from its end, so here the
        // grid itself moves: 2:15 and 3:15.
        QTest::addRow("pause 30 min, armed again from its end")
            << "pause" << qint64(45 * kMinute) << Times{2 * kHour + 15 * kMinute, 3 * kHour + 15 * kMinute};
        QTest::addRow("stop") << "stop" << qint64(10 * kMinute) << Times{};
    }

    void steeringKeepsTheGrid() {
        QFETCH(QString, action);
        QFETCH(qint64, at);
        QFETCH(Times, breaks);
        Run run;
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        for (const QString& a : action.split(' ', Qt::SkipEmptyParts))
            steps.emplace(at, [&run, a] {
                Reminder& r = *run.reminder;
                if (a == "postpone") r.postpone(5 * kMinute);
                if (a == "postpone60") r.postpone(60 * kMinute);
                if (a == "skip") r.skip();
                if (a == "now") r.breakNow();
                if (a == "pause") r.pause(30 * kMinute);
                if (a == "stop") run.press();
            });
        run.clock.run(3 * kHour + 30 * kMinute, std::move(steps));
        QCOMPARE(times(run.breaks), breaks);
    }

    void nextBreakSaysWhenAndWhy() {
        Run run;
        QCOMPARE(run.reminder->nextBreak(), std::nullopt);
        run.press();
        run.clock.run(50 * kMinute);
        QCOMPARE(run.reminder->nextBreak(), std::optional<Millis>(kHour));
        QCOMPARE(run.reminder->why(), Reminder::Why::grid);
        run.reminder->postpone(5 * kMinute);
        QCOMPARE(run.reminder->nextBreak(), std::optional<Millis>(kHour + 5 * kMinute));
        QCOMPARE(run.reminder->why(), Reminder::Why::postponed);
        run.reminder->pause(kHour);
        QCOMPARE(run.reminder->state(), Reminder::State::paused);
        QCOMPARE(run.reminder->nextBreak(), std::nullopt);
        QCOMPARE(run.reminder->pausedUntil(), std::optional<Millis>(50 * kMinute + kHour));
    }

    // A break due during a presentation waits for its end; one held into the
    // next hour is that hour's break; postpone and skip act on it.
    void aBreakWaitsForThePresentation_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("actionAt");
        QTest::addColumn<Times>("breaks");
        QTest::addRow("released") << qint64(50 * kMinute) << qint64(70 * kMinute) << "" << qint64(0)
                                  << Times{70 * kMinute, 2 * kHour, 3 * kHour};
        QTest::addRow("held into the next hour") << qint64(50 * kMinute) << qint64(2 * kHour + 10 * kMinute) << ""
                                                 << qint64(0) << Times{2 * kHour + 10 * kMinute, 3 * kHour};
        QTest::addRow("over before the break")
            << qint64(10 * kMinute) << qint64(20 * kMinute) << "" << qint64(0) << Times{kHour, 2 * kHour, 3 * kHour};
        QTest::addRow("postponed while held") << qint64(50 * kMinute) << qint64(62 * kMinute) << "postpone"
                                              << qint64(61 * kMinute) << Times{66 * kMinute, 2 * kHour, 3 * kHour};
        QTest::addRow("skipped while held") << qint64(50 * kMinute) << qint64(70 * kMinute) << "skip"
                                            << qint64(65 * kMinute) << Times{2 * kHour, 3 * kHour};
        QTest::addRow("holding turned off while held: it opens then")
            << qint64(50 * kMinute) << qint64(70 * kMinute) << "let go" << qint64(63 * kMinute)
            << Times{63 * kMinute, 2 * kHour, 3 * kHour};
        QTest::addRow("a break now while held is that break")
            << qint64(50 * kMinute) << qint64(70 * kMinute) << "now" << qint64(65 * kMinute)
            << Times{65 * kMinute, 2 * kHour, 3 * kHour};
    }

    void aBreakWaitsForThePresentation() {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QString, action);
        QFETCH(qint64, actionAt);
        QFETCH(Times, breaks);
        Run run;
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(from, [&run] { run.present(true); });
        steps.emplace(to, [&run] { run.present(false); });
        if (action == "postpone") steps.emplace(actionAt, [&run] { run.reminder->postpone(5 * kMinute); });
        if (action == "skip") steps.emplace(actionAt, [&run] { run.reminder->skip(); });
        if (action == "now") steps.emplace(actionAt, [&run] { run.reminder->breakNow(); });
        if (action == "let go") steps.emplace(actionAt, [&run] { run.reminder->letHeldBreakGo(); });
        run.clock.run(3 * kHour + 30 * kMinute, std::move(steps));
        QCOMPARE(times(run.breaks), breaks);
        QVERIFY(run.watch.expired());  // nothing watched once no break waits
    }

    // With a notice, a held break says that it waits, once, as it is held;
    // without one nothing is said.
    void aHeldBreakSaysItWaits() {
        for (const int seconds : {60, 0}) {
            Run run;
            run.reminder->setNoticeSeconds(seconds);
            run.press();
            std::multimap<Millis, std::function<void()>> steps;
            steps.emplace(50 * kMinute, [&run] { run.present(true); });
            steps.emplace(70 * kMinute, [&run] { run.present(false); });
            run.clock.run(2 * kHour - 2 * kMinute, std::move(steps));
            QCOMPARE(times(run.heldNotices), seconds ? Times{kHour} : Times{});
            QCOMPARE(times(run.breaks), Times{70 * kMinute});
        }
    }

    // Said at 0:50 of an hourly grid started at 0: the first break to
    // come, and why; a break put off past the next hour is that hour's.
    void nextBreakIsTheFirstToCome_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<qint64>("next");
        QTest::addColumn<bool>("postponed");
        QTest::addRow("nothing") << "" << qint64(kHour) << false;
        QTest::addRow("postpone 5 min") << "postpone5" << qint64(kHour + 5 * kMinute) << true;
        // 1:00 plus 70 minutes would be 2:10, but the grid has a break at 2:00. That one is next,
        // so the reason given is the grid and not the postponement.
        QTest::addRow("postpone 70 min: the next hour comes first") << "postpone70" << qint64(2 * kHour) << false;
        QTest::addRow("skip") << "skip" << qint64(2 * kHour) << false;
        QTest::addRow("postpone, then skip") << "postpone5 skip" << qint64(2 * kHour) << false;
    }

    void nextBreakIsTheFirstToCome() {
        QFETCH(QString, action);
        QFETCH(qint64, next);
        QFETCH(bool, postponed);
        Run run;
        run.press();
        run.clock.run(50 * kMinute);
        for (const QString& a : action.split(' ', Qt::SkipEmptyParts)) {
            if (a == "postpone5") run.reminder->postpone(5 * kMinute);
            if (a == "postpone70") run.reminder->postpone(70 * kMinute);
            if (a == "skip") run.reminder->skip();
        }
        QCOMPARE(run.reminder->nextBreak(), std::optional<Millis>(next));
        QCOMPARE(run.reminder->why(), postponed ? Reminder::Why::postponed : Reminder::Why::grid);
        // And that is when it opens.
        run.clock.run(3 * kHour);
        QVERIFY(!run.breaks.empty());
        QCOMPARE(run.breaks.front(), next);
    }

    // The notice comes its lead before each break, a postponed one too.
    void theNoticeFollowsTheNextBreak() {
        Run run;
        run.reminder->setNoticeSeconds(60);
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(kHour - 30'000, [&run] { run.reminder->postpone(5 * kMinute); });
        run.clock.run(2 * kHour + kMinute, std::move(steps));
        QCOMPARE(times(run.notices), (Times{kHour - kMinute, kHour + 4 * kMinute, 2 * kHour - kMinute}));
        QCOMPARE(times(run.breaks), (Times{kHour + 5 * kMinute, 2 * kHour}));
    }

    // Away when a break falls due: no break; back, the grid starts again.
    void timeAwayIsABreak() {
        Run run;
        run.press();
        std::multimap<Millis, std::function<void()>> steps;
        steps.emplace(50 * kMinute, [&run] { run.away = true; });
        steps.emplace(70 * kMinute, [&run] {
            run.away = false;
            run.reminder->restart();
        });
        run.clock.run(3 * kHour + 15 * kMinute, std::move(steps));
        QCOMPARE(times(run.breaks), (Times{70 * kMinute + kHour, 70 * kMinute + 2 * kHour}));
    }
};

QTEST_MAIN(ReminderTest)
#include "reminder_test.moc"
