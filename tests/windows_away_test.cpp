// Time away on Windows through the system's own calls, as far as the
// machine that runs the test lets them be made: the idle watch on
// GetLastInputInfo, idle after the threshold and back at an input sent
// with SendInput; the power broadcasts and the session's lock messages
// reaching the watches' hidden windows as a broadcast to every top-level
// window (a real sleep or lock cannot be made by a test); and the two
// clocks the away watch compares moving at the same pace while awake.
#include <windows.h>
#include <wtsapi32.h>

#include <QElapsedTimer>
#include <QTest>
#include <vector>

#include "platform/desktop.h"
#include "runtime.h"

namespace {

void moveMouse() {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = 3;
    input.mi.dy = 2;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    QCOMPARE(SendInput(1, &input, sizeof input), UINT{1});
}

// To every top-level window, as the system sends its broadcasts; answered
// by the test's own windows before it returns.
void broadcast(UINT message, WPARAM wParam) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, message, wParam, 0, SMTO_ABORTIFHUNG, 2'000, &answer);
}

}  // namespace

class WindowsAwayTest : public QObject {
    Q_OBJECT

private slots:
    // The runtime's timers, which the idle watch waits on.
    void initTestCase() { rt::initialise({}); }

    // Idle once nobody has touched anything for the threshold, back at the
    // first input, idle again a threshold later.
    void idleAndBackFromInput() {
        constexpr int kThreshold = 600;
        // The tick count that the last input is stamped on moves in steps
        // of about 16 ms.
        constexpr int kTick = 20;
        std::vector<bool> told;
        std::vector<qint64> at;  // ms after the last input
        QElapsedTimer sinceInput;
        moveMouse();
        sinceInput.start();
        auto watch = reminder::platform::watchIdle(kThreshold, [&](bool idle) {
            told.push_back(idle);
            at.push_back(sinceInput.elapsed());
        });
        QVERIFY(watch);
        QTRY_COMPARE_WITH_TIMEOUT(told, std::vector<bool>{true}, 5'000);
        QVERIFY2(at[0] >= kThreshold - kTick, qPrintable(QString::number(at[0])));
        moveMouse();
        sinceInput.start();
        QTRY_COMPARE_WITH_TIMEOUT(told, (std::vector<bool>{true, false}), 5'000);
        QTRY_COMPARE_WITH_TIMEOUT(told, (std::vector<bool>{true, false, true}), 5'000);
        QVERIFY2(at[2] >= kThreshold - kTick, qPrintable(QString::number(at[2])));
    }

    // The sleep and the resume, the lock and the unlock, as each watch's
    // window hears them; nothing of another kind or another message.
    void broadcastsReachTheWatches_data() {
        QTest::addColumn<bool>("sleep");  // the sleep's watch, else the lock's
        QTest::addColumn<uint>("message");
        QTest::addColumn<QList<int>>("wParams");
        QTest::addColumn<QList<bool>>("told");
        QTest::addRow("sleep, then the automatic resume")
            << true << uint(WM_POWERBROADCAST) << QList<int>{PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC}
            << QList<bool>{true, false};
        QTest::addRow("a resume by the person after the automatic one")
            << true << uint(WM_POWERBROADCAST)
            << QList<int>{PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND}
            << QList<bool>{true, false, false};
        QTest::addRow("a change of power source is no sleep")
            << true << uint(WM_POWERBROADCAST) << QList<int>{PBT_APMPOWERSTATUSCHANGE} << QList<bool>{};
        QTest::addRow("locked, then unlocked")
            << false << uint(WM_WTSSESSION_CHANGE) << QList<int>{WTS_SESSION_LOCK, WTS_SESSION_UNLOCK}
            << QList<bool>{true, false};
        QTest::addRow("a logon or a remote connection is no lock")
            << false << uint(WM_WTSSESSION_CHANGE) << QList<int>{WTS_SESSION_LOGON, WTS_REMOTE_CONNECT}
            << QList<bool>{};
        QTest::addRow("the lock's watch hears no sleep")
            << false << uint(WM_POWERBROADCAST) << QList<int>{PBT_APMSUSPEND} << QList<bool>{};
    }
    void broadcastsReachTheWatches() {
        QFETCH(bool, sleep);
        QFETCH(uint, message);
        QFETCH(QList<int>, wParams);
        QFETCH(QList<bool>, told);
        QList<bool> heard;
        auto onChange = [&heard](bool on) { heard << on; };
        auto watch = sleep ? reminder::platform::watchSleep(onChange) : reminder::platform::watchLock(onChange);
        QVERIFY(watch);
        for (int wParam : wParams) broadcast(message, WPARAM(wParam));
        QCoreApplication::processEvents();
        QCOMPARE(heard, told);
        watch.reset();
        broadcast(message, WPARAM(wParams.first()));
        QCOMPARE(heard, told);  // a watch gone hears nothing
    }

    // The clock that stops in sleep, beside the waking one: both in
    // milliseconds, moving together while the machine is awake.
    void clocksMoveTogether() {
        const auto running = reminder::platform::runningClock();
        QVERIFY(running);
        const std::int64_t waking0 = reminder::platform::wakingClock(), running0 = running();
        QTest::qWait(500);
        const std::int64_t waking = reminder::platform::wakingClock() - waking0, ran = running() - running0;
        QVERIFY2(waking >= 450 && waking <= 1'500, qPrintable(QString::number(waking)));
        QVERIFY2(std::abs(ran - waking) <= 100, qPrintable(QStringLiteral("%1 %2").arg(ran).arg(waking)));
    }
};

QTEST_MAIN(WindowsAwayTest)
#include "windows_away_test.moc"
