// The person's steering on the shipped program in simulated time, by each
// road it comes in (a later launch over the bus, the tray menu): the
// breaks it gives, the Start/Stop caption it leaves, what it refuses or
// greys, the line it says, and the state said alike everywhere; a later
// launch's window brought forward and --start.
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "around_breaks.h"
#include "hooks.h"
#include "later_launch.h"
#include "program_fixture.h"
#include "status_fields.h"
#include "steered_steps.h"
#include "tray_menu.h"
#include "tray_program_test.h"

using reminder::Steering;

namespace {

QString caption() { return startStopButton()->text(); }

// The tray menu's lines as the person sees them now.
std::vector<rt::TrayMenuItem> trayLines() {
    return reminder::trayMenu({.quit = [] {}, .openSettings = nullptr});
}

// A verb of the steps, and the tray line that does it.
struct Verb {
    const char* word;
    Steering steering;
    int pauseMinutes;
    const char* trayLine;
};
constexpr Verb kVerbs[] = {
    {"postpone", Steering::postpone, 0, "推迟5分钟"}, {"skip", Steering::skip, 0, "跳过下次休息"},
    {"now", Steering::breakNow, 0, "立即休息"},       {"pause30", Steering::pause, 30, "暂停 30 分钟"},
    {"pause60", Steering::pause, 60, "暂停 1 小时"},
};

// Steps as "H:MM what": a click on Start/Stop, a verb of kVerbs or
// "resume" (the pause's end, a tray line only) by the road given ("bus": a
// later launch; "tray": the tray menu's line), --start, and "caption",
// which notes the button's caption then. What each verb said (the bus) or
// that its line was greyed (the tray) is noted in `said`.
struct SteeredRun : ProgramRun {
    SteeredRun(const QStringList& steps, QString road) : m_road(std::move(road)) {
        clickStartStop(0);
        for (const QString& step : steps) {
            const QString what = step.section(' ', 1);
            at(stepTime(step.section(' ', 0, 0)), [this, what] { act(what); });
        }
    }
    void act(const QString& what) {
        if (what == "click") startStopButton()->click();
        if (what == "start") app::instanceHooks().start();
        if (what == "caption") captions << caption();
        if (what == "resume") chooseOnTray("继续提醒");
        for (const Verb& verb : kVerbs) {
            if (what != QLatin1String(verb.word)) continue;
            if (m_road == "tray") {
                chooseOnTray(verb.trayLine);
            } else {
                const reminder::Steered steered = app::instanceHooks().steer(verb.steering, verb.pauseMinutes);
                said << QString::fromStdString(steered.line);
                if (!steered.done) refused << QString::fromStdString(steered.line);
            }
        }
    }
    void chooseOnTray(QString text) {
        if (text == "推迟5分钟") text = QString("推迟%1分钟").arg(reminder::launch().schedule.postponeMinutes);
        for (const rt::TrayMenuItem& line : trayLines()) {
            if (QString::fromStdString(line.text) != text) continue;
            if (!line.enabled) {
                refused << "greyed";
                return;
            }
            line.chosen();
            return;
        }
        refused << "absent";
    }
    QStringList captions, said, refused;

private:
    QString m_road;
};

}  // namespace

class SteeringTest : public TrayProgramTest {
    Q_OBJECT

private slots:
    // Start at 0:00 with the hourly default; the steps, then until 2:40. A
    // break that runs its course closes 5:01 after it opened, with the tick
    // after 0:00:00; the ones the steering closes, at that step.
    void steeringGivesTheseBreaks_data() {
        QTest::addColumn<int>("postponeMinutes");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Times>("opened");
        QTest::addColumn<Times>("closed");
        QTest::addColumn<QStringList>("captions");
        const Millis h = hour, m = minute;
        const auto done = [](Millis opened) { return opened + 5 * minute + second; };
        QTest::addRow("postpone the coming break") << 5 << QStringList{"0:50 postpone"} << Times{h + 5 * m, 2 * h}
                                                   << Times{done(h + 5 * m), done(2 * h)} << QStringList{};
        QTest::addRow("postpone twice") << 5 << QStringList{"0:50 postpone", "0:51 postpone"}
                                        << Times{h + 10 * m, 2 * h} << Times{done(h + 10 * m), done(2 * h)}
                                        << QStringList{};
        QTest::addRow("postpone_minutes=10") << 10 << QStringList{"0:50 postpone"} << Times{h + 10 * m, 2 * h}
                                             << Times{done(h + 10 * m), done(2 * h)} << QStringList{};
        QTest::addRow("postpone the break that is up: it closes and comes back")
            << 5 << QStringList{"1:01 postpone"} << Times{h, h + 6 * m, 2 * h}
            << Times{h + 1 * m, done(h + 6 * m), done(2 * h)} << QStringList{};
        QTest::addRow("skip") << 5 << QStringList{"0:10 skip"} << Times{2 * h} << Times{done(2 * h)} << QStringList{};
        QTest::addRow("skip the break that is up: the next keeps its time")
            << 5 << QStringList{"1:02 skip"} << Times{h, 2 * h} << Times{h + 2 * m, done(2 * h)} << QStringList{};
        QTest::addRow("skip a postponed break")
            << 5 << QStringList{"0:50 postpone", "0:55 skip"} << Times{2 * h} << Times{done(2 * h)} << QStringList{};
        QTest::addRow("a break now keeps the grid") << 5 << QStringList{"0:20 now"} << Times{20 * m, h, 2 * h}
                                                    << Times{done(20 * m), done(h), done(2 * h)} << QStringList{};
        QTest::addRow("a break now while stopped opens one, and stays stopped")
            << 5 << QStringList{"0:10 click", "0:20 now", "0:30 caption"} << Times{20 * m} << Times{done(20 * m)}
            << QStringList{"开始"};
        QTest::addRow("pause 30 min: 开始 meanwhile, then armed from its end")
            << 5 << QStringList{"0:45 pause30", "0:50 caption", "1:16 caption"} << Times{2 * h + 15 * m}
            << Times{done(2 * h + 15 * m)} << QStringList{"开始", "停止"};
        QTest::addRow("a click on 开始 ends the pause at once")
            << 5 << QStringList{"0:45 pause30", "0:50 click", "0:51 caption", "1:16 caption"} << Times{h + 50 * m}
            << Times{done(h + 50 * m)} << QStringList{"停止", "停止"};
        QTest::addRow("started and stopped during the pause, it stays stopped")
            << 5 << QStringList{"0:45 pause30", "0:50 click", "0:55 click", "1:20 caption"} << Times{} << Times{}
            << QStringList{"开始"};
        QTest::addRow("a break now during a pause opens one; the pause goes on")
            << 5 << QStringList{"0:45 pause30", "0:50 now", "0:56 caption"} << Times{50 * m, 2 * h + 15 * m}
            << Times{done(50 * m), done(2 * h + 15 * m)} << QStringList{"开始"};
        QTest::addRow("a pause ended from the tray: armed from then")
            << 5 << QStringList{"0:45 pause30", "0:50 resume", "0:51 caption"} << Times{h + 50 * m}
            << Times{done(h + 50 * m)} << QStringList{"停止"};
        QTest::addRow("a second pause counts from itself")
            << 5 << QStringList{"0:45 pause30", "1:00 pause30", "1:20 caption"} << Times{2 * h + 30 * m}
            << Times{done(2 * h + 30 * m)} << QStringList{"开始"};
        QTest::addRow("a pause while a break is up leaves it up")
            << 5 << QStringList{"1:01 pause30"} << Times{h, 2 * h + 31 * m} << Times{done(h), done(2 * h + 31 * m)}
            << QStringList{};
        QTest::addRow("--start while armed changes nothing")
            << 5 << QStringList{"0:30 start", "0:31 caption"} << Times{h, 2 * h} << Times{done(h), done(2 * h)}
            << QStringList{"停止"};
        QTest::addRow("--start while stopped arms from then")
            << 5 << QStringList{"0:10 click", "0:30 start"} << Times{h + 30 * m, 2 * h + 30 * m}
            << Times{done(h + 30 * m), done(2 * h + 30 * m)} << QStringList{};
        QTest::addRow("--start while paused ends the pause")
            << 5 << QStringList{"0:45 pause30", "0:50 start", "0:51 caption"} << Times{h + 50 * m}
            << Times{done(h + 50 * m)} << QStringList{"停止"};
    }

    void steeringGivesTheseBreaks() {
        QFETCH(int, postponeMinutes);
        QFETCH(QStringList, steps);
        QFETCH(Times, opened);
        QFETCH(Times, closed);
        QFETCH(QStringList, captions);
        reminder::Launch launch;
        launch.schedule.postponeMinutes = postponeMinutes;
        rt::testing::setLaunch(launch);
        for (const QString road : {"bus", "tray"}) {
            SteeredRun run(steps, road);
            run.run(2 * hour + 40 * minute);
            QVERIFY2(toTimes(run.opened) == opened, qPrintable(road));
            QVERIFY2(toTimes(run.closed) == closed, qPrintable(road));
            QCOMPARE(run.captions, captions);
            QCOMPARE(run.refused, QStringList{});
        }
    }

    // What cannot be done is refused with its reason over the bus and
    // greyed on the tray, and changes nothing: stopped stays stopped, and a
    // pause from 0:10 still ends at 0:40 (08:40 on the wall clock).
    void stoppedOrPausedRefuses_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<Times>("opened");
        const QString paused = "提醒暂停至 08:40：没有可%1的休息";
        QTest::addRow("postpone, stopped")
            << QStringList{"0:10 click", "0:20 postpone"} << "提醒已停止：没有可推迟的休息" << Times{};
        QTest::addRow("skip, stopped") << QStringList{"0:10 click", "0:20 skip"} << "提醒已停止：没有可跳过的休息"
                                       << Times{};
        QTest::addRow("pause, stopped") << QStringList{"0:10 click", "0:20 pause30"} << "提醒已停止：没有可暂停的内容"
                                        << Times{};
        QTest::addRow("postpone, paused")
            << QStringList{"0:10 pause30", "0:20 postpone"} << paused.arg("推迟") << Times{1 * hour + 40 * minute};
        QTest::addRow("skip, paused") << QStringList{"0:10 pause30", "0:20 skip"} << paused.arg("跳过")
                                      << Times{1 * hour + 40 * minute};
    }

    void stoppedOrPausedRefuses() {
        QFETCH(QStringList, steps);
        QFETCH(QString, refusal);
        QFETCH(Times, opened);
        for (const QString road : {"bus", "tray"}) {
            SteeredRun run(steps, road);
            run.run(2 * hour);
            QCOMPARE(run.refused, QStringList{road == "bus" ? refusal : "greyed"});
            QCOMPARE(toTimes(run.opened), opened);
        }
    }

    // What a later launch's steering says once done, on a wall clock that
    // read 08:00 at the start.
    void whatWasDoneIsSaid_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("line");
        QTest::addRow("postpone") << QStringList{"0:50 postpone"} << "下次休息 09:05（已推迟）";
        QTest::addRow("postpone past the next hour: that hour comes first")
            << QStringList{"0:50 postpone", "0:51 postpone", "0:52 postpone", "0:53 postpone", "0:54 postpone",
                           "0:55 postpone", "0:56 postpone", "0:57 postpone", "0:58 postpone", "0:59 postpone",
                           "1:00 postpone", "1:01 postpone", "1:02 postpone"}
            << "下次休息 10:00";
        QTest::addRow("skip") << QStringList{"0:50 skip"} << "已跳过；下次休息 10:00";
        QTest::addRow("skip the break that is up") << QStringList{"1:01 skip"} << "已跳过；下次休息 10:00";
        QTest::addRow("pause") << QStringList{"0:45 pause30"} << "暂停至 09:15";
        QTest::addRow("a pause in a pause") << QStringList{"0:45 pause30", "0:50 pause60"} << "暂停至 09:50";
        QTest::addRow("a break now") << QStringList{"0:20 now"} << "现在开始休息";
        QTest::addRow("a break now while stopped") << QStringList{"0:10 click", "0:20 now"} << "现在开始休息";
        QTest::addRow("a break now while one is up") << QStringList{"1:01 now"} << "已经在休息了";
        QTest::addRow("a break now during a pause") << QStringList{"0:45 pause30", "0:50 now"} << "现在开始休息";
    }

    void whatWasDoneIsSaid() {
        QFETCH(QStringList, steps);
        QFETCH(QString, line);
        SteeredRun run(steps, "bus");
        run.run(2 * hour);
        QVERIFY(!run.said.isEmpty());
        QCOMPARE(run.said.last(), line);
        QCOMPARE(run.refused, QStringList{});
    }

    // The state said at a time of the run, alike by --status and the tray
    // menu's first line, on a wall clock that read 08:00 at the start.
    void theStateIsSaidAlike_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("fields");  // what the copy answers; HH:MM stands for a local time
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("trayLine");
        QTest::addRow("armed") << QStringList{} << "0:30"
                               << "state=armed next=09:00"
                               << "下次休息 09:00"
                               << "下次休息 09:00";
        QTest::addRow("postponed") << QStringList{"0:50 postpone"} << "0:51"
                                   << "state=postponed next=09:05"
                                   << "下次休息 09:05（已推迟）"
                                   << "推迟到 09:05";
        QTest::addRow("skipped") << QStringList{"0:50 skip"} << "0:51"
                                 << "state=armed next=10:00"
                                 << "下次休息 10:00"
                                 << "下次休息 10:00";
        QTest::addRow("while a break is up") << QStringList{} << "1:01"
                                             << "state=armed next=10:00"
                                             << "下次休息 10:00"
                                             << "下次休息 10:00";
        QTest::addRow("paused") << QStringList{"0:45 pause30"} << "0:46"
                                << "state=paused until=09:15"
                                << "暂停至 09:15"
                                << "暂停至 09:15";
        QTest::addRow("stopped") << QStringList{"0:10 click"} << "0:11"
                                 << "state=stopped"
                                 << "已停止"
                                 << "提醒未开始";
        QTest::addRow("armed again after the pause") << QStringList{"0:45 pause30"} << "1:16"
                                                     << "state=armed next=10:15"
                                                     << "下次休息 10:15"
                                                     << "下次休息 10:15";
        QTest::addRow("armed again by the pause's end on the tray")
            << QStringList{"0:45 pause30", "0:50 resume"} << "0:51"
            << "state=armed next=09:50"
            << "下次休息 09:50"
            << "下次休息 09:50";
    }

    void theStateIsSaidAlike() {
        QFETCH(QStringList, steps);
        QFETCH(QString, at);
        QFETCH(QString, fields);
        QFETCH(QString, status);
        QFETCH(QString, trayLine);
        SteeredRun run(steps, "tray");
        QString said, firstLine;
        run.at(stepTime(at), [&] {
            said = QString::fromStdString(app::instanceHooks().status());
            firstLine = QString::fromStdString(trayLines().front().text);
        });
        run.run(stepTime(at) + second);
        // The copy answers in fields, with each time in full, to the second;
        // the launch that asked says them in words.
        static const QRegularExpression clock(QStringLiteral("(\\d\\d:\\d\\d)"));
        const QString time = QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\1:00[+-]\\d\\d:\\d\\d");
        const QString pattern = "^" + QString(fields).replace(clock, time) + "$";
        QVERIFY2(QRegularExpression(pattern).match(said).hasMatch(), qPrintable(said));
        QCOMPARE(QString::fromStdString(reminder::statusWordsOf(said.toStdString())), status);
        QCOMPARE(firstLine, trayLine);
    }

    // Which tray lines can be chosen: the same rule as the terminal's
    // refusals, and a pause can be ended or changed from the tray.
    void theTrayOffersWhatCanBeDone_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QStringList>("enabled");
        QTest::addRow("armed") << QStringList{} << "0:30"
                               << QStringList{"立即休息",    "推迟5分钟",   "跳过下次休息", "暂停 30 分钟",
                                              "暂停 1 小时", "暂停 2 小时", "退出"};
        QTest::addRow("while a break is up")
            << QStringList{} << "1:01"
            << QStringList{"推迟5分钟", "跳过下次休息", "暂停 30 分钟", "暂停 1 小时", "暂停 2 小时", "退出"};
        QTest::addRow("paused") << QStringList{"0:45 pause30"} << "0:46"
                                << QStringList{"立即休息",    "继续提醒",    "暂停 30 分钟",
                                               "暂停 1 小时", "暂停 2 小时", "退出"};
        QTest::addRow("stopped") << QStringList{"0:10 click"} << "0:11" << QStringList{"立即休息", "退出"};
    }

    void theTrayOffersWhatCanBeDone() {
        QFETCH(QStringList, steps);
        QFETCH(QString, at);
        QFETCH(QStringList, enabled);
        SteeredRun run(steps, "tray");
        QStringList offered;
        run.at(stepTime(at), [&] {
            for (const rt::TrayMenuItem& line : trayLines())
                if (line.enabled && !line.text.empty()) offered << QString::fromStdString(line.text);
        });
        run.run(stepTime(at) + second);
        QCOMPARE(offered, enabled);
    }

    // Every observer of windows hears that a break went, and why: its
    // countdown's end, the person's Escape, or the person's steering.
    void theBreakSaysWhyItWent_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("why");
        QTest::addRow("its end") << "" << int(rt::Closed::byProgram);
        QTest::addRow("Escape") << "1:01 escape" << int(rt::Closed::byPerson);
        QTest::addRow("skipped") << "1:01 skip" << int(rt::Closed::bySteering);
        QTest::addRow("postponed") << "1:01 postpone" << int(rt::Closed::bySteering);
    }

    void theBreakSaysWhyItWent() {
        QFETCH(QString, step);
        QFETCH(int, why);
        QList<int> first, second;
        const auto observer = [](QList<int>& heard) {
            return [&heard](rt::WindowId window, bool shown, rt::Closed closed) {
                if (window == rest::kWindowId && !shown) heard << int(closed);
            };
        };
        const int one = rt::observeWindows(observer(first)), two = rt::observeWindows(observer(second));
        {
            const bool steered = !step.isEmpty() && step != "1:01 escape";
            SteeredRun run(steered ? QStringList{step} : QStringList{}, "bus");
            if (step == "1:01 escape") run.at(hour + minute, [] { QTest::keyClick(restHost(), Qt::Key_Escape); });
            run.run(hour + 10 * minute);
        }
        rt::stopObservingWindows(one);
        rt::stopObservingWindows(two);
        // A postponed break that comes back is still up when the run ends.
        QVERIFY(!first.isEmpty());
        QCOMPARE(first.first(), why);
        QCOMPARE(second, first);
    }

    // A plain second launch brings the window out of the tray, as a
    // double-click on the icon does, but not over a break.
    void aLaterLaunchShowsTheWindow_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("shown");
        QTest::addRow("from the tray") << "0:10" << true;
        QTest::addRow("not while a break is up") << "1:01" << false;
    }

    void aLaterLaunchShowsTheWindow() {
        QFETCH(QString, at);
        QFETCH(bool, shown);
        rt::testing::setLaunch({.schedule = {}, .start = true, .hidden = true});
        ProgramRun run;
        bool visible = !shown, minimised = shown;
        run.at(stepTime(at), [] { app::instanceHooks().show(); });
        run.at(stepTime(at) + second, [&] {
            visible = mainHost()->isVisible();
            minimised = mainHost()->isMinimized();
        });
        run.run(stepTime(at) + 2 * second);
        QCOMPARE(visible, shown);
        QVERIFY(!minimised);
        QCOMPARE(trayIconCount(), 1);
        QCOMPARE(caption(), QString("停止"));
    }
};

QTEST_MAIN(SteeringTest)
#include "steering_test.moc"
