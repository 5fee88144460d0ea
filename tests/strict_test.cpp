// Strict mode on the shipped program in simulated time: skip refused and
// greyed, postpones bounded in a row and counted afresh once a break has
// ended, the notice offering only what can be done, and the count's line.
#include <QtTest>
#include <ctime>

#include "around_breaks.h"
#include "later_launch.h"
#include "program_fixture.h"
#include "steered_steps.h"
#include "surroundings.h"
#include "tray_menu.h"
#include "tray_program_test.h"

using reminder::Steering;

namespace {

reminder::Launch strictLaunch(bool strict, int postpones) {
    reminder::Launch launch;
    launch.schedule.strict = strict;
    launch.schedule.strictPostpones = postpones;
    return launch;
}

// Started at 0:00 with the hourly default; steps "H:MM postpone|skip|click"
// by the road given: "bus" (a later launch) notes each refusal's line,
// "tray" notes "greyed" for a line that cannot be chosen.
struct StrictRun : ProgramRun {
    StrictRun(const QStringList& steps, const QString& road) {
        clickStartStop(0);
        for (const QString& step : steps) {
            const QString what = step.section(' ', 1);
            at(stepTime(step.section(' ', 0, 0)), [this, what, road] { act(what, road); });
        }
    }
    void act(const QString& what, const QString& road) {
        if (what == "click") {
            startStopButton()->click();
            return;
        }
        const Steering steering = what == "skip" ? Steering::skip : Steering::postpone;
        if (road == "bus") {
            const reminder::Steered steered = app::instanceHooks().steer(steering, 0);
            if (!steered.done) refused << QString::fromStdString(steered.line);
            return;
        }
        const QString line = what == "skip" ? "跳过下次休息" : "推迟5分钟";
        for (const rt::TrayMenuItem& item : reminder::trayMenu({.quit = [] {}, .openSettings = nullptr})) {
            if (QString::fromStdString(item.text) != line) continue;
            if (item.enabled)
                item.chosen();
            else
                refused << "greyed";
        }
    }
    QStringList refused;
};

}  // namespace

class StrictTest : public TrayProgramTest {
    Q_OBJECT

private slots:
    // The breaks until 2:40 and what was refused, alike by both roads.
    void strictRefusesSkipAndBoundsPostpones_data() {
        QTest::addColumn<int>("postpones");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Times>("opened");
        QTest::addColumn<QStringList>("refusals");
        const Millis h = hour, m = minute;
        const QString skip = "严格模式已开启：不能跳过休息";
        const QString once = "严格模式已开启：这次休息已连续推迟 1 次，已达到 strict_postpones 允许的次数";
        QTest::addRow("skip the coming break") << 1 << QStringList{"0:50 skip"} << Times{h, 2 * h} << QStringList{skip};
        QTest::addRow("skip the break that is up")
            << 1 << QStringList{"1:01 skip"} << Times{h, 2 * h} << QStringList{skip};
        QTest::addRow("skip a postponed break")
            << 1 << QStringList{"0:50 postpone", "0:55 skip"} << Times{h + 5 * m, 2 * h} << QStringList{skip};
        QTest::addRow("a second postpone in a row")
            << 1 << QStringList{"0:50 postpone", "0:51 postpone"} << Times{h + 5 * m, 2 * h} << QStringList{once};
        QTest::addRow("the break that is up is the same break")
            << 1 << QStringList{"0:50 postpone", "1:06 postpone"} << Times{h + 5 * m, 2 * h} << QStringList{once};
        QTest::addRow("postponing the break that is up counts")
            << 1 << QStringList{"1:01 postpone", "1:07 postpone"} << Times{h, h + 6 * m, 2 * h} << QStringList{once};
        QTest::addRow("a break that ran its course counts afresh")
            << 1 << QStringList{"0:50 postpone", "1:50 postpone"} << Times{h + 5 * m, 2 * h + 5 * m} << QStringList{};
        QTest::addRow("Stop and Start count afresh")
            << 1 << QStringList{"0:50 postpone", "0:52 click", "0:53 click", "0:54 postpone"} << Times{h + 58 * m}
            << QStringList{};
        QTest::addRow("strict_postpones=0")
            << 0 << QStringList{"0:50 postpone"} << Times{h, 2 * h} << QStringList{"严格模式已开启：不能推迟休息"};
        QTest::addRow("strict_postpones=3: the fourth is refused")
            << 3 << QStringList{"0:50 postpone", "0:51 postpone", "0:52 postpone", "0:53 postpone"}
            << Times{h + 15 * m, 2 * h}
            << QStringList{"严格模式已开启：这次休息已连续推迟 3 次，已达到 strict_postpones 允许的次数"};
    }

    void strictRefusesSkipAndBoundsPostpones() {
        QFETCH(int, postpones);
        QFETCH(QStringList, steps);
        QFETCH(Times, opened);
        QFETCH(QStringList, refusals);
        rt::testing::setLaunch(strictLaunch(true, postpones));
        for (const QString road : {"bus", "tray"}) {
            StrictRun run(steps, road);
            run.run(2 * hour + 40 * minute);
            QVERIFY2(toTimes(run.opened) == opened, qPrintable(road));
            QStringList expected = refusals;
            if (road == "tray") expected.fill("greyed");
            QCOMPARE(run.refused, expected);
        }
    }

    // A stopped reminder has no break to refuse: it says that, strict or not.
    void stoppedSaysSoBeforeStrict() {
        rt::testing::setLaunch(strictLaunch(true, 1));
        StrictRun run({"0:10 click", "0:20 skip"}, "bus");
        run.run(hour);
        QCOMPARE(run.refused, QStringList{"提醒已停止：没有可跳过的休息"});
    }

    // The notice before each break offers only what can be done: without
    // strict both buttons; under strict no skip, and no postpone once the
    // break has been put off as often as it may be.
    void theNoticeOffersWhatCanBeDone_data() {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QList<QStringList>>("buttons");
        QTest::addRow("not strict") << false << QList<QStringList>{{"postpone", "skip"}, {"postpone", "skip"}};
        QTest::addRow("strict") << true << QList<QStringList>{{"postpone"}, {}};
    }

    void theNoticeOffersWhatCanBeDone() {
        QFETCH(bool, strict);
        QFETCH(QList<QStringList>, buttons);
        reminder::Launch launch = strictLaunch(strict, 1);
        launch.schedule.noticeSeconds = 60;
        rt::testing::setLaunch(launch);
        QList<QStringList> offered;
        std::function<void(const std::string&)> click;
        reminder::detail::install({.notices = {.show =
                                                   [&](const std::string&, const std::string&, int,
                                                       const std::vector<reminder::platform::NoticeAction>& actions,
                                                       std::function<void(const std::string&)> onAction) {
                                                       QStringList keys;
                                                       for (const auto& action : actions)
                                                           keys << QString::fromStdString(action.key);
                                                       offered << keys;
                                                       click = std::move(onAction);
                                                   },
                                               .withdraw = [] {}}});
        ProgramRun run;
        run.clickStartStop(0);
        // The first notice's postpone; the second comes a minute before 1:05.
        run.at(hour - 30 * second, [&] { click("postpone"); });
        run.run(hour + 10 * minute);
        reminder::detail::install({.notices = reminder::detail::desktopNotices()});
        QCOMPARE(toTimes(run.opened), Times{hour + 5 * minute});
        QCOMPARE(offered, buttons);
    }
};

QTEST_MAIN(StrictTest)
#include "strict_test.moc"
