// Whole processes: the exit code, the exit routine called once (never after
// a fatal error), and the shipped program without a display.
#include <QProcess>
#include <QtTest>
#include <csignal>

#include "run_process.h"
#include "test_platform.h"

namespace {

using testing_support::Outcome;
using testing_support::runProcess;

QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

}  // namespace

class ProcessTest : public QObject {
    Q_OBJECT

private slots:
    void exitCodesAndTheExitRoutine_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::addRow("normal end") << "normal" << 0 << "tick\nexit routine 2\n"
                                    << "";
        QTest::addRow("start window missing") << "no-start-window" << 255 << ""
                                              << "载入启动窗口失败";
        QTest::addRow("unit of a window not loaded") << "unloaded-unit" << 255 << ""
                                                     << "错误";
        QTest::addRow("unit that does not exist") << "missing-unit" << 255 << ""
                                                  << "错误";
        QTest::addRow("zero divisor") << "divide-by-zero" << 255 << ""
                                      << "除数为零";
        QTest::addRow("zero divisor of a remainder") << "remainder-by-zero" << 255 << ""
                                                     << "除数为零";
        QTest::addRow("property the unit's kind has not") << "property-of-another-kind" << 255 << ""
                                                          << "属性不存在";
        QTest::addRow("property read as another type") << "property-of-another-type" << 255 << ""
                                                       << "属性不存在";
        QTest::addRow("property number nothing has") << "unknown-property" << 255 << ""
                                                     << "属性不存在";
    }

    // A crash says so in one line and still ends as a crash (a core, the
    // signal's status); an end that is asked for stays quiet.
    void aSignalSaysHowItEnded_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("line");
        QTest::addRow("a crash") << int(SIGSEGV) << "pauzio: 错误: 结束于信号 SIGSEGV";
        QTest::addRow("an abort") << int(SIGABRT) << "pauzio: 错误: 结束于信号 SIGABRT";
        QTest::addRow("asked to end") << int(SIGTERM) << "";
    }

    void aSignalSaysHowItEnded() {
        QFETCH(int, signal);
        QFETCH(QString, line);
        QProcess process;
        QProcessEnvironment env = offscreen();
        env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        process.setProcessEnvironment(env);
        process.start(PAUZIO_PATH, {});
        QVERIFY(process.waitForStarted());
        // Until its window is up: the handlers come before the display.
        QTest::qWait(500);
        if (!testing_platform::sendSignal(process.processId(), signal)) {
            process.kill();
            QSKIP("no POSIX signals here");
        }
        QVERIFY(process.waitForFinished(10'000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        if (line.isEmpty())
            QVERIFY2(!err.contains("ended by"), qPrintable(err));
        else
            QVERIFY2(err.contains(line), qPrintable(err));
    }

    void exitCodesAndTheExitRoutine() {
        QFETCH(QString, scenario);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, message);
        const Outcome outcome = runProcess(PROBE_PATH, {scenario}, offscreen());
        QCOMPARE(outcome.code, code);
        QCOMPARE(outcome.out, out);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    }

    // In the person's language, with the same exit code in every one.
    void withoutADisplayOneLineAnd255_data() {
        QTest::addColumn<QString>("locale");  // LC_MESSAGES
        QTest::addColumn<QString>("line");
        QTest::addRow("Chinese") << "zh_CN.UTF-8"
                                 << "pauzio: 错误: 无法打开显示器（没有设置 DISPLAY）";
        QTest::addRow("English") << "en_US.UTF-8"
                                 << "pauzio: error: cannot open the display (DISPLAY is not set)";
        QTest::addRow("no locale") << ""
                                   << "pauzio: error: cannot open the display (DISPLAY is not set)";
    }

    void withoutADisplayOneLineAnd255() {
        QFETCH(QString, locale);
        QFETCH(QString, line);
        if (!testing_platform::displayCanBeMissing()) QSKIP("this platform's desktop is always there");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("LC_MESSAGES", locale);
        if (locale.isEmpty()) env.insert("LANG", "");
        const Outcome outcome = runProcess(PAUZIO_PATH, {}, env);
        QCOMPARE(outcome.code, 255);
        const QStringList lines = outcome.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(line), qPrintable(lines[0]));
    }

    void aPlatformThatCannotStartIsNamedInOneLine() {
        if (!testing_platform::displayCanBeMissing()) QSKIP("this platform has one window system, always there");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("LC_MESSAGES", "en_US.UTF-8");
        const Outcome outcome = runProcess(PAUZIO_PATH, {"-platform", "nosuchplatform"}, env);
        QCOMPARE(outcome.code, 255);
        const QStringList lines = outcome.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        // Qt's own reason, and what there is instead; not a display problem.
        QVERIFY2(lines[0].contains("\"nosuchplatform\""), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains("xcb"), qPrintable(lines[0]));
        QVERIFY2(!lines[0].contains("cannot open the display"), qPrintable(lines[0]));
    }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
