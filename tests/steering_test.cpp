// What a later launch asks of the running copy, on the shipped program in
// simulated time: the window brought forward, --start, and the steering
// options (postpone, skip, a break now, a pause) with the breaks they give,
// the Start/Stop caption they leave, what they refuse and the status line.
#include "steering.h"

#include <QtTest>
#include <ctime>

#include "around_breaks.h"
#include "program_fixture.h"

using Times = QList<qint64>;
Q_DECLARE_METATYPE(Times)
using reminder::Steering;

namespace {

Times toTimes(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }

// "1:05" as a time since the start of the run.
Millis clock(const QString& text) {
    const QStringList parts = text.split(':');
    return parts[0].toInt() * hour + parts[1].toInt() * minute;
}

QString caption() { return startStopButton()->text(); }

// Steps as "H:MM what": a click on Start/Stop, a later launch's steering
// (postpone, skip, now, pause30), its --start, and "caption", which notes
// the button's caption then.
struct SteeredRun : ProgramRun {
    explicit SteeredRun(const QStringList& steps) {
        clickStartStop(0);
        for (const QString& step : steps) {
            const QString what = step.section(' ', 1);
            at(clock(step.section(' ', 0, 0)), [this, what] { act(what); });
        }
    }
    void act(const QString& what) {
        if (what == "click") startStopButton()->click();
        if (what == "start") app::instanceHooks().start();
        if (what == "caption") captions << caption();
        if (what == "postpone") refusals << QString::fromStdString(app::steer(Steering::postpone, 0));
        if (what == "skip") refusals << QString::fromStdString(app::steer(Steering::skip, 0));
        if (what == "now") refusals << QString::fromStdString(app::steer(Steering::breakNow, 0));
        if (what == "pause30") refusals << QString::fromStdString(app::steer(Steering::pause, 30));
    }
    QStringList captions, refusals;
};

}  // namespace

class SteeringTest : public QObject {
    Q_OBJECT

private slots:
    void init() { rt::testing::overrideTrayAvailable(true); }
    void cleanup() {
        rt::testing::overrideTrayAvailable(std::nullopt);
        rt::testing::setLaunch({});
    }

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
        QTest::addRow("a break now while one is up changes nothing")
            << 5 << QStringList{"1:01 now"} << Times{h, 2 * h} << Times{done(h), done(2 * h)} << QStringList{};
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
        SteeredRun run(steps);
        run.run(2 * hour + 40 * minute);
        QCOMPARE(toTimes(run.opened), opened);
        QCOMPARE(toTimes(run.closed), closed);
        QCOMPARE(run.captions, captions);
        for (const QString& refusal : run.refusals) QCOMPARE(refusal, QString());
    }

    // What cannot be done is said, and changes nothing: stopped stays
    // stopped, and a pause from 0:10 still ends at 0:40.
    void stoppedOrPausedRefuses_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("refusal");  // a regular expression
        QTest::addColumn<Times>("opened");
        const QString paused = "^the reminder is paused until \\d\\d:\\d\\d: there is no break to ";
        QTest::addRow("postpone, stopped") << QStringList{"0:10 click", "0:20 postpone"}
                                           << "^the reminder is stopped: there is no break to postpone$" << Times{};
        QTest::addRow("skip, stopped") << QStringList{"0:10 click", "0:20 skip"}
                                       << "^the reminder is stopped: there is no break to skip$" << Times{};
        QTest::addRow("pause, stopped") << QStringList{"0:10 click", "0:20 pause30"}
                                        << "^the reminder is stopped: there is nothing to pause$" << Times{};
        QTest::addRow("postpone, paused")
            << QStringList{"0:10 pause30", "0:20 postpone"} << paused + "postpone$" << Times{1 * hour + 40 * minute};
        QTest::addRow("skip, paused") << QStringList{"0:10 pause30", "0:20 skip"} << paused + "skip$"
                                      << Times{1 * hour + 40 * minute};
    }

    void stoppedOrPausedRefuses() {
        QFETCH(QStringList, steps);
        QFETCH(QString, refusal);
        QFETCH(Times, opened);
        SteeredRun run(steps);
        run.run(2 * hour);
        QVERIFY(!run.refusals.isEmpty());
        QVERIFY2(QRegularExpression(refusal).match(run.refusals.last()).hasMatch(), qPrintable(run.refusals.last()));
        QCOMPARE(toTimes(run.opened), opened);
    }

    // The status line at a time of the run, on a wall clock that read
    // 08:00 and these seconds at its start, in UTC.
    void theStatusLine_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("wallSeconds");
        QTest::addColumn<QString>("line");
        QTest::addRow("armed") << QStringList{} << "0:30" << 0 << "next break at 09:00";
        QTest::addRow("to the nearest minute, down") << QStringList{} << "0:30" << 29 << "next break at 09:00";
        QTest::addRow("to the nearest minute, up") << QStringList{} << "0:30" << 31 << "next break at 09:01";
        QTest::addRow("postponed") << QStringList{"0:50 postpone"} << "0:51" << 0 << "next break at 09:05";
        QTest::addRow("skipped") << QStringList{"0:50 skip"} << "0:51" << 0 << "next break at 10:00";
        QTest::addRow("while a break is up") << QStringList{} << "1:01" << 0 << "next break at 10:00";
        QTest::addRow("paused") << QStringList{"0:45 pause30"} << "0:46" << 0 << "paused until 09:15";
        QTest::addRow("stopped") << QStringList{"0:10 click"} << "0:11" << 0 << "stopped";
        QTest::addRow("armed again after the pause")
            << QStringList{"0:45 pause30"} << "1:16" << 0 << "next break at 10:15";
    }

    void theStatusLine() {
        QFETCH(QStringList, steps);
        QFETCH(QString, at);
        QFETCH(int, wallSeconds);
        QFETCH(QString, line);
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
        // 2024-01-01 08:00 UTC.
        const auto wallStart = std::chrono::system_clock::time_point(std::chrono::seconds(1704096000 + wallSeconds));
        SteeredRun run(steps);
        QString said;
        run.at(clock(at), [&] {
            const auto wallNow = wallStart + std::chrono::milliseconds(run.elapsed());
            said = QString::fromStdString(app::status(wallNow));
        });
        run.run(clock(at) + second);
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        QCOMPARE(said, line);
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
        run.at(clock(at), [] { app::instanceHooks().show(); });
        run.at(clock(at) + second, [&] {
            visible = mainHost()->isVisible();
            minimised = mainHost()->isMinimized();
        });
        run.run(clock(at) + 2 * second);
        QCOMPARE(visible, shown);
        QVERIFY(!minimised);
        QCOMPARE(trayIconCount(), 1);
        QCOMPARE(caption(), QString("停止"));
    }
};

QTEST_MAIN(SteeringTest)
#include "steering_test.moc"
