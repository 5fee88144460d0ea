// The main window's tray tip on the shipped program in simulated time: the
// handlers' three lines alone, and with tray_menu=true a fourth with the
// next break, written again as the reminder's state changes.
#include <QMenu>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "around_breaks.h"
#include "later_launch.h"
#include "program_fixture.h"
#include "tray_menu.h"
#include "tray_program_test.h"

namespace {

constexpr const char* kThreeLines = "PauzioV0.1\n-------------------\nPauzio在这里了 ^_^";

QString tip() {
    QSystemTrayIcon* icon = mainHost() ? mainHost()->findChild<QSystemTrayIcon*>() : nullptr;
    return icon ? icon->toolTip() : QString("(no tray icon)");
}

}  // namespace

class TrayTipTest : public TrayProgramTest {
    Q_OBJECT

private slots:
    // Started hidden in the tray at 08:00 with the hourly default; each step
    // at its time, then the tip a second later. No step reads the menu, so
    // every line seen was written by the state's own change.
    void theTipTellsTheNextBreak_data() {
        QTest::addColumn<bool>("trayMenu");
        QTest::addColumn<QString>("step");
        QTest::addColumn<Millis>("at");
        QTest::addColumn<QString>("fourth");
        QTest::addRow("without the key: three lines") << false << "" << 10 * minute << "";
        QTest::addRow("without the key, postponed: still three") << false << "postpone" << 50 * minute << "";
        QTest::addRow("armed at the start") << true << "" << 10 * minute << "下次休息 09:00";
        QTest::addRow("postponed") << true << "postpone" << 50 * minute << "推迟到 09:05";
        QTest::addRow("skipped") << true << "skip" << 50 * minute << "下次休息 10:00";
        QTest::addRow("paused") << true << "pause" << 45 * minute << "暂停至 09:15";
        QTest::addRow("stopped") << true << "click" << 10 * minute << "提醒未开始";
        QTest::addRow("a break up: the one after") << true << "" << hour + minute << "下次休息 10:00";
        QTest::addRow("after that break ends") << true << "" << hour + 6 * minute << "下次休息 10:00";
        QTest::addRow("the pause's end arms again") << true << "pause" << 80 * minute << "下次休息 10:15";
    }

    void theTipTellsTheNextBreak() {
        QFETCH(bool, trayMenu);
        QFETCH(QString, step);
        QFETCH(Millis, at);
        QFETCH(QString, fourth);
        reminder::Schedule schedule;
        schedule.trayMenu = trayMenu;
        rt::testing::setLaunch({.schedule = schedule, .start = true, .hidden = true});
        ProgramRun run;
        const Millis stepAt = step == "pause" ? 45 * minute : step == "click" ? 5 * minute : 50 * minute;
        run.at(stepAt, [step] {
            if (step == "click") startStopButton()->click();
            if (step == "postpone") app::instanceHooks().steer(reminder::Steering::postpone, 0);
            if (step == "skip") app::instanceHooks().steer(reminder::Steering::skip, 0);
            if (step == "pause") app::instanceHooks().steer(reminder::Steering::pause, 30);
        });
        QString seen;
        run.at(at, [&] { seen = tip(); });
        run.run(at + second);
        QCOMPARE(seen, fourth.isEmpty() ? QString(kThreeLines) : kThreeLines + QString("\n") + fourth);
    }

    // The tip is read again when the menu opens, so a line that went stale
    // between the state's changes (a grid tick that opened nothing) is right
    // once the person looks there.
    void theMenuOpeningWritesTheTipAgain() {
        reminder::Schedule schedule;
        schedule.trayMenu = true;
        rt::testing::setLaunch({.schedule = schedule, .start = true, .hidden = true});
        ProgramRun run;
        QString before, after;
        run.at(10 * minute, [&] {
            // Written by hand in between: only the menu's opening puts it back.
            mainHost()->findChild<QSystemTrayIcon*>()->setToolTip("stale");
            before = tip();
            emit mainHost()->findChild<QMenu*>(QStringLiteral("trayMenu"))->aboutToShow();
            after = tip();
        });
        run.run(11 * minute);
        QCOMPARE(before, QString("stale"));
        QCOMPARE(after, kThreeLines + QString("\n下次休息 09:00"));
    }
};

QTEST_MAIN(TrayTipTest)
#include "tray_tip_test.moc"
