// Other schedules than the default hour and five minutes: the texts that
// name them, and whole runs in simulated time with --start and --hidden.
#include <QPlainTextEdit>

#include "countdown.h"
#include "launch.h"
#include "program_fixture.h"
#include "schedule_words.h"

using Times = QList<qint64>;

namespace {

QString labelCaption() { return QString::fromStdString(rt::readText(rest::countdownLabel, rt::prop::labelCaption)); }
// The countdown's line, or "closed" once the break is over.
QString countdownLine() {
    return rt::isLoaded(rest::kWindowId) ? labelCaption().split(QStringLiteral("\r\n")).last()
                                         : QStringLiteral("closed");
}
QString informationText() { return mainHost()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText(); }
Times toTimes(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }

}  // namespace

class ScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { rt::testing::overrideTrayAvailable(true); }
    void cleanup() {
        rt::testing::overrideTrayAvailable(std::nullopt);
        rt::testing::setLaunch({});
    }

    void theTextsNameTheSchedule_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("information");   // the information text's first line
        QTest::addColumn<QString>("instructions");  // the rest label's first line
        QTest::addRow("the defaults, as always") << 60 << 5 << "本软件间隔1小时全屏一次，全屏五分钟"
                                                 << "请休息五分钟后屏幕自动关闭";
        QTest::addRow("50 and 3") << 50 << 3 << "本软件间隔50分钟全屏一次，全屏三分钟"
                                  << "请休息三分钟后屏幕自动关闭";
        QTest::addRow("whole hours") << 120 << 10 << "本软件间隔2小时全屏一次，全屏十分钟"
                                     << "请休息十分钟后屏幕自动关闭";
        QTest::addRow("a day") << 1440 << 60 << "本软件间隔24小时全屏一次，全屏六十分钟"
                               << "请休息六十分钟后屏幕自动关闭";
        QTest::addRow("not whole hours") << 90 << 2 << "本软件间隔90分钟全屏一次，全屏两分钟"
                                         << "请休息两分钟后屏幕自动关闭";
        QTest::addRow("one minute") << 1 << 1 << "本软件间隔1分钟全屏一次，全屏一分钟"
                                    << "请休息一分钟后屏幕自动关闭";
    }

    void theTextsNameTheSchedule() {
        QFETCH(int, interval);
        QFETCH(int, length);
        QFETCH(QString, information);
        QFETCH(QString, instructions);
        const reminder::Schedule schedule{interval, length};
        const auto lines = [](const std::string& text) { return QString::fromStdString(text).split("\r\n"); };
        const QStringList info = lines(main_window::informationText(schedule));
        QCOMPARE(info.size(), 3);
        QCOMPARE(info[0], information);
        QCOMPARE(info[1], QString("适合办公室白领注意身体健康"));
        const QStringList prefix = lines(rest::countdownPrefix(schedule));
        QCOMPARE(prefix, (QStringList{instructions, "或激活窗口状态下按ESC键退出全屏", "倒计时:"}));
        QCOMPARE(lines(rest::restInstructions(schedule)), prefix.mid(0, 2));
    }

    void theDefaultPrefixIsTodays() { QCOMPARE(rest::countdownPrefix({}), std::string(rest::kCountdownPrefix)); }

    void theNoticeCountsInMinutesFromAMinuteOn_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("5 s") << 5 << "5秒后开始休息";
        QTest::addRow("59 s") << 59 << "59秒后开始休息";
        QTest::addRow("a minute") << 60 << "1分钟后开始休息";
        QTest::addRow("90 s") << 90 << "1分30秒后开始休息";
        QTest::addRow("10 min") << 600 << "10分钟后开始休息";
    }

    void theNoticeCountsInMinutesFromAMinuteOn() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(main_window::noticeText(seconds)), text);
    }

    void chineseNumerals_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("words");
        QTest::addRow("1") << 1 << "一";
        QTest::addRow("2 before a measure word") << 2 << "两";
        QTest::addRow("9") << 9 << "九";
        QTest::addRow("10") << 10 << "十";
        QTest::addRow("11") << 11 << "十一";
        QTest::addRow("20") << 20 << "二十";
        QTest::addRow("22") << 22 << "二十二";
        QTest::addRow("45") << 45 << "四十五";
        QTest::addRow("59") << 59 << "五十九";
        QTest::addRow("60") << 60 << "六十";
    }

    void chineseNumerals() {
        QFETCH(int, n);
        QFETCH(QString, words);
        QCOMPARE(QString::fromStdString(rest::chineseNumeral(n)), words);
    }

    // Breaks at every interval, each counting down from its own length
    // (the first tick shows `first`) and closing one tick after 0:00:00.
    void aScheduleRunsInSimulatedTime_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("startOption");  // --start, or a click at 0
        QTest::addColumn<QString>("first");
        QTest::addRow("50 and 3, clicked") << 50 << 3 << false << "0:02:59";
        QTest::addRow("50 and 3, --start") << 50 << 3 << true << "0:02:59";
        QTest::addRow("the defaults, --start") << 60 << 5 << true << "0:04:59";
        QTest::addRow("a break of an hour") << 150 << 60 << true << "0:59:59";
    }

    void aScheduleRunsInSimulatedTime() {
        QFETCH(int, interval);
        QFETCH(int, length);
        QFETCH(bool, startOption);
        QFETCH(QString, first);
        rt::testing::setLaunch({{interval, length}, startOption, false});
        ProgramRun run;
        QString captionAtStart, information, designCaption;
        QStringList shown;
        run.at(0, [&] {
            captionAtStart = startStopButton()->text();
            information = informationText();
        });
        if (!startOption) run.clickStartStop(0);
        run.onRestOpened = [&] {
            if (!run.closed.empty()) return;
            designCaption = labelCaption();
            // The first tick, the first minute boundary, zero.
            for (Millis t : {Millis{1}, Millis{60}, Millis{61}, Millis{length} * 60})
                run.after(t * second + 500, [&shown] { shown << countdownLine(); });
        };
        run.run((3 * interval + length + 1) * minute);
        QCOMPARE(captionAtStart, startOption ? QString("停止") : QString("开始"));
        QCOMPARE(information.split('\n').first(),
                 QString::fromStdString(main_window::informationText({interval, length})).split("\r\n").first());
        QCOMPARE(designCaption, QString::fromStdString(rest::restInstructions({interval, length})));
        Times opened, closed;
        for (int i = 1; i <= 3; ++i) {
            opened << i * interval * minute;
            closed << i * interval * minute + (length * 60 + 1) * second;
        }
        QCOMPARE(toTimes(run.opened), opened);
        QCOMPARE(toTimes(run.closed), closed);
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0], "倒计时:" + first);
        QCOMPARE(shown[3], QString("倒计时:0:00:00"));
        // From one minute in to one second past it, a minute is borrowed.
        QVERIFY2(shown[1].endsWith(":00") && shown[2].endsWith(":59"), qPrintable(shown.join(' ')));
    }

    void hiddenStartsInTheTrayOrMinimised_data() {
        QTest::addColumn<bool>("tray");
        QTest::addRow("with a tray: hidden, one icon") << true;
        QTest::addRow("without a tray: minimised on the taskbar") << false;
    }

    void hiddenStartsInTheTrayOrMinimised() {
        QFETCH(bool, tray);
        rt::testing::overrideTrayAvailable(tray);
        rt::testing::setLaunch({{}, true, true});
        ProgramRun run;
        bool visible = true, minimised = false;
        int icons = -1;
        bool hiddenDuringBreak = false;
        run.at(1 * second, [&] {
            visible = mainHost()->isVisible();
            minimised = mainHost()->isMinimized();
            icons = trayIconCount();
        });
        run.onRestOpened = [&] { hiddenDuringBreak = !mainHost()->isVisible(); };
        run.run(1 * hour + 6 * minute);
        QCOMPARE(visible, !tray);
        QCOMPARE(minimised, !tray);
        if (tray) QCOMPARE(icons, 1);
        // Armed all the same: the break comes after the hour with no click.
        QCOMPARE(toTimes(run.opened), Times{1 * hour});
        QCOMPARE(hiddenDuringBreak, tray);
        QCOMPARE(startStopButton()->text(), QString("停止"));
    }

    void aDoubleClickBringsBackAWindowStartedHidden() {
        rt::testing::setLaunch({{}, false, true});
        ProgramRun run;
        run.at(1 * second, [] { activateTrayIcon(QSystemTrayIcon::DoubleClick); });
        run.run(2 * second);
        QVERIFY(mainHost()->isVisible());
        QVERIFY(!mainHost()->isMinimized());
        QCOMPARE(startStopButton()->text(), QString("开始"));
        QCOMPARE(trayIconCount(), 1);
    }
};

QTEST_MAIN(ScheduleTest)
#include "schedule_test.moc"
