// The decisions of the Windows watches, on a fake clock: the idle watch that
// has only the age of the last input (when it looks, when the person is
// idle and when back, how often it wakes while the person works), and the
// held break's presentation, which the shell tells only when asked (which
// states hold, and when a held break is let go).
#include <QTest>
#include <algorithm>
#include <vector>

#include "fake_clock.h"
#include "platform/win/idle_by_last_input.h"
#include "platform/win/presenting_poll.h"

using reminder::platform::detail::IdleByLastInput;
using reminder::platform::detail::NotificationState;
using reminder::platform::detail::PresentingPoll;
using reminder::testing::FakeClock;
using Millis = std::int64_t;

namespace {

constexpr Millis kMinute = 60'000;

// A session's input on the fake clock: the moments the person touched
// something, the report of inputs the watch may turn on, and what the
// watch told.
struct Session {
    FakeClock clock;
    Millis lastInput = 0;
    bool reports = true;     // whether the system can report inputs
    bool listening = false;  // the report is on
    bool touchAsReportStarts = false;
    int readings = 0;
    QStringList told;  // "idle@ms", "back@ms"
    std::unique_ptr<IdleByLastInput> watch;

    void start(int threshold) {
        watch = std::make_unique<IdleByLastInput>(
            threshold,
            [this](bool idle) { told << QStringLiteral("%1@%2").arg(idle ? "idle" : "back").arg(clock.now()); },
            IdleByLastInput::Hooks{.inputAge =
                                       [this] {
                                           ++readings;
                                           return clock.now() - lastInput;
                                       },
                                   .listen =
                                       [this](bool on) {
                                           listening = on && reports;
                                           if (listening && std::exchange(touchAsReportStarts, false))
                                               lastInput = clock.now();
                                           return listening;
                                       },
                                   .makeTimer = [this](std::function<void()> f) { return clock.make(std::move(f)); }});
    }
    void touch() {
        lastInput = clock.now();
        if (listening) watch->inputSeen();
    }
    // Runs to `until` with a touch at each of the moments.
    void run(Millis until, const std::vector<Millis>& touches) {
        std::multimap<Millis, std::function<void()>> steps;
        for (Millis at : touches) steps.emplace(at, [this] { touch(); });
        clock.run(until, std::move(steps));
    }
};

std::vector<Millis> every(Millis step, Millis from, Millis to) {
    std::vector<Millis> times;
    for (Millis t = from; t <= to; t += step) times.push_back(t);
    return times;
}

}  // namespace

class WindowsWatchesTest : public QObject {
    Q_OBJECT

private slots:
    // The person's touches over a stretch; what the watch tells, with the
    // time on the fake clock.
    void idleAndBack_data() {
        QTest::addColumn<bool>("reports");
        QTest::addColumn<Millis>("lastInputBefore");  // the last input before the watch began
        QTest::addColumn<std::vector<Millis>>("touches");
        QTest::addColumn<Millis>("until");
        QTest::addColumn<QStringList>("told");
        const Millis late = IdleByLastInput::kLate;
        const QString idleAt = QStringLiteral("idle@%1"), backAt = QStringLiteral("back@%1");
        QTest::addRow("nobody there: idle at the threshold")
            << true << Millis{0} << std::vector<Millis>{} << 3 * kMinute / 2 << QStringList{idleAt.arg(kMinute + late)};
        QTest::addRow("idle a threshold after the last of several touches")
            << true << Millis{0} << std::vector<Millis>{10'000, 30'000, 50'000} << 2 * kMinute
            << QStringList{idleAt.arg(50'000 + kMinute + late)};
        QTest::addRow("back at the first input, as reported, then idle again")
            << true << Millis{0} << std::vector<Millis>{90'000} << 3 * kMinute
            << QStringList{idleAt.arg(kMinute + late), backAt.arg(90'000), idleAt.arg(90'000 + kMinute + late)};
        QTest::addRow("without reports: back at the next reading")
            << false << Millis{0} << std::vector<Millis>{90'000} << 2 * kMinute
            << QStringList{idleAt.arg(kMinute + late), backAt.arg(kMinute + late + 15 * IdleByLastInput::kBackCheck)};
        QTest::addRow("already idle as the watch begins: told from the loop")
            << true << Millis{-5 * kMinute} << std::vector<Millis>{} << kMinute << QStringList{idleAt.arg(late)};
        QTest::addRow("a person who works is never idle")
            << true << Millis{0} << every(20'000, 20'000, 10 * kMinute) << 10 * kMinute << QStringList{};
    }
    void idleAndBack() {
        QFETCH(bool, reports);
        QFETCH(Millis, lastInputBefore);
        QFETCH(std::vector<Millis>, touches);
        QFETCH(Millis, until);
        QFETCH(QStringList, told);
        Session session;
        session.reports = reports;
        session.lastInput = lastInputBefore;
        session.start(kMinute);
        QVERIFY2(session.told.isEmpty(), "told inside its own making");
        session.run(until, touches);
        QCOMPARE(session.told, told);
        // The report is on only while idle.
        QCOMPARE(session.listening, reports && !told.isEmpty() && told.last().startsWith("idle"));
        session.watch.reset();
        QVERIFY2(!session.listening, "the report stays on after the watch is gone");
    }

    // An input between the reading that finds the person idle and the
    // report's start is never reported: the watch reads again.
    void inputAsTheReportStarts() {
        Session session;
        session.touchAsReportStarts = true;
        session.start(kMinute);
        session.run(kMinute + 1'000, {});
        const Millis crossed = kMinute + IdleByLastInput::kLate;
        QCOMPARE(session.told,
                 (QStringList{QStringLiteral("idle@%1").arg(crossed), QStringLiteral("back@%1").arg(crossed)}));
        QVERIFY(!session.listening);
        session.run(3 * kMinute, {});
        QCOMPARE(session.told.size(), 3);  // idle again a threshold later
    }

    // While the person works the watch wakes only when the idle time could
    // have reached the threshold: at most twice per threshold, however
    // often they touch something, and never while idle with reports.
    void wakesWhileThePersonWorks_data() {
        QTest::addColumn<Millis>("touchEvery");
        QTest::addRow("a touch a second") << Millis{1'000};
        QTest::addRow("a touch every 25 s") << Millis{25'000};
        QTest::addRow("a touch just under the threshold") << kMinute - 1;
    }
    void wakesWhileThePersonWorks() {
        QFETCH(Millis, touchEvery);
        const Millis span = 60 * kMinute;
        Session session;
        session.start(int(kMinute));
        session.run(span, every(touchEvery, touchEvery, span));
        QVERIFY(session.told.isEmpty());
        QVERIFY2(session.readings <= 2 * span / kMinute + 1, qPrintable(QString::number(session.readings)));
        // Then nobody: idle once, and no reading until the return.
        const int before = session.readings;
        session.run(span + 30 * kMinute, {});
        QCOMPARE(session.told.size(), 1);
        QVERIFY2(session.readings - before <= 3, qPrintable(QString::number(session.readings - before)));
    }

    // Which of the shell's states hold a break.
    void statesThatHold_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("ownWindowInFront");
        QTest::addColumn<bool>("holds");
        QTest::addRow("presentation mode") << int(NotificationState::presentationMode) << false << true;
        QTest::addRow("a Direct3D program full screen") << int(NotificationState::d3dFullScreen) << false << true;
        QTest::addRow("quiet time") << int(NotificationState::quietTime) << false << true;
        QTest::addRow("another program's full-screen window") << int(NotificationState::busy) << false << true;
        QTest::addRow("the program's own full-screen window") << int(NotificationState::busy) << true << false;
        QTest::addRow("accepts notifications") << int(NotificationState::acceptsNotifications) << false << false;
        QTest::addRow("locked or screen saver") << int(NotificationState::notPresent) << false << false;
        QTest::addRow("a Store app in front") << int(NotificationState::app) << false << false;
        QTest::addRow("a state of a later Windows") << 42 << false << false;
    }
    void statesThatHold() {
        QFETCH(int, state);
        QFETCH(bool, ownWindowInFront);
        QFETCH(bool, holds);
        QCOMPARE(reminder::platform::detail::stateHolds(static_cast<NotificationState>(state), ownWindowInFront),
                 holds);
    }

    // A held break is let go at the first asking after the presentation
    // ended, once, and the shell is not asked after that.
    void presentationEnds_data() {
        QTest::addColumn<Millis>("endsAt");
        QTest::addColumn<Millis>("toldAt");
        const Millis check = PresentingPoll::kCheck;
        QTest::addRow("ended before the first asking") << Millis{1'000} << check;
        QTest::addRow("ended just after an asking") << 3 * check + 1 << 4 * check;
        QTest::addRow("ended on an asking") << 5 * check << 5 * check;
        QTest::addRow("an hour's presentation") << 60 * kMinute + 1 << 60 * kMinute + check;
    }
    void presentationEnds() {
        QFETCH(Millis, endsAt);
        QFETCH(Millis, toldAt);
        FakeClock clock;
        int askings = 0;
        std::vector<Millis> told;
        PresentingPoll poll(
            [&] {
                ++askings;
                return clock.now() < endsAt;
            },
            [&] { told.push_back(clock.now()); }, [&](std::function<void()> f) { return clock.make(std::move(f)); });
        QCOMPARE(askings, 0);  // the break was held on an asking of its own
        clock.run(endsAt + 10 * PresentingPoll::kCheck);
        QCOMPARE(told, std::vector<Millis>{toldAt});
        QCOMPARE(askings, int(toldAt / PresentingPoll::kCheck));
    }
};

QTEST_GUILESS_MAIN(WindowsWatchesTest)
#include "windows_watches_test.moc"
