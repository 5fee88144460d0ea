// The schedule around the breaks in simulated time: the notice before each
// break, time away counted as a break, the covers over the other monitors,
// and the settings that turn each on. Runs on two offscreen monitors, the
// primary one first.
#include "around_breaks.h"

#include <QMenu>
#include <QScreen>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "offscreen_screens.h"
#include "program_fixture.h"
#include "schedule_seams.h"
#include "settings.h"

using Times = QList<qint64>;
Q_DECLARE_METATYPE(Times)
using rt::testing::AwaySource;
Q_DECLARE_METATYPE(AwaySource)

namespace {

Times toTimes(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }

const QRect kPrimary(0, 0, 1920, 1080);
const QRect kSecond(1920, 0, 1280, 1024);

// The program with these settings, started at 0, its notices recorded as
// (time, seconds shown; 0 for withdrawn).
struct ScheduledRun : ProgramRun {
    explicit ScheduledRun(reminder::Schedule settings) {
        rt::testing::overrideSchedule(settings);
        rt::testing::setNoticeObserver([this](int seconds) { notices.push_back({elapsed(), seconds}); });
        clickStartStop(0);
    }
    ~ScheduledRun() {
        rt::testing::setNoticeObserver(nullptr);
        rt::testing::overrideSchedule(std::nullopt);
    }
    void away(AwaySource source, Millis from, Millis to) {
        at(from, [source] { rt::testing::setAway(source, true); });
        at(to, [source] { rt::testing::setAway(source, false); });
    }
    std::vector<std::pair<Millis, int>> notices;
};

std::vector<QWidget*> visibleCovers() {
    std::vector<QWidget*> covers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("screenCover") && w->isVisible()) covers.push_back(w);
    return covers;
}

}  // namespace

class AroundBreaksTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const auto screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kPrimary);
        QCOMPARE(screens[1]->geometry(), kSecond);
    }

    // The notice comes its seconds before each break and goes when the break
    // opens; the breaks keep the hour's grid.
    void theNoticeComesBeforeEachBreak_data() {
        QTest::addColumn<int>("seconds");
        QTest::addRow("shortest, 5 s") << 5;
        QTest::addRow("a minute") << 60;
        QTest::addRow("longest, 10 min") << 600;
    }

    void theNoticeComesBeforeEachBreak() {
        QFETCH(int, seconds);
        ScheduledRun run({.noticeSeconds = seconds});
        run.run(2 * hour + 10 * minute);
        QCOMPARE(toTimes(run.opened), (Times{1 * hour, 2 * hour}));
        const Millis lead = seconds * second;
        const std::vector<std::pair<Millis, int>> expected{
            {1 * hour - lead, seconds}, {1 * hour, 0}, {2 * hour - lead, seconds}, {2 * hour, 0}};
        QCOMPARE(run.notices, expected);
    }

    // The notice's buttons: postpone moves this break by postpone_minutes and
    // keeps the grid; skip leaves this hour out.
    void theNoticeButtonsSteerTheBreak_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("postponeMinutes");
        QTest::addColumn<Times>("breaks");
        QTest::addRow("postpone, 5 min") << "postpone" << 5 << Times{1 * hour + 5 * minute, 2 * hour};
        QTest::addRow("postpone, 20 min") << "postpone" << 20 << Times{1 * hour + 20 * minute, 2 * hour};
        QTest::addRow("skip") << "skip" << 5 << Times{2 * hour};
    }

    void theNoticeButtonsSteerTheBreak() {
        QFETCH(QString, button);
        QFETCH(int, postponeMinutes);
        QFETCH(Times, breaks);
        reminder::Launch launch = reminder::launch();
        launch.schedule.postponeMinutes = postponeMinutes;
        reminder::setLaunch(launch);
        ScheduledRun run({.noticeSeconds = 60});
        run.at(1 * hour - 30 * second, [button] { rt::testing::clickNoticeButton(button.toStdString()); });
        run.run(2 * hour + 10 * minute);
        launch.schedule.postponeMinutes = 5;
        reminder::setLaunch(launch);
        QCOMPARE(toTimes(run.opened), breaks);
        // The button's notice goes; the next break's notice comes before it.
        QCOMPARE(run.notices[1], (std::pair<Millis, int>{1 * hour - 30 * second, 0}));
        QCOMPARE(run.notices[2].first, breaks[0] - minute);
    }

    // The tray menu, where it is turned on: each line does what it says, at
    // the moment it is chosen; without the setting there is no menu.
    void theTrayMenuSteersTheBreaks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<Times>("breaks");
        QTest::addRow("no menu by default") << "" << qint64(0) << Times{1 * hour, 2 * hour};
        QTest::addRow("a break now") << "立即休息" << qint64(20 * minute) << Times{20 * minute, 1 * hour, 2 * hour};
        QTest::addRow("postpone") << "推迟5分钟" << qint64(59 * minute) << Times{1 * hour + 5 * minute, 2 * hour};
        QTest::addRow("skip") << "跳过下次休息" << qint64(30 * minute) << Times{2 * hour};
        QTest::addRow("a pause of 30 minutes")
            << "暂停 30 分钟" << qint64(50 * minute) << Times{2 * hour + 20 * minute};
        QTest::addRow("quit") << "退出" << qint64(30 * minute) << Times{};
    }

    void theTrayMenuSteersTheBreaks() {
        QFETCH(QString, line);
        QFETCH(qint64, at);
        QFETCH(Times, breaks);
        rt::testing::overrideTrayAvailable(true);
        reminder::Launch launch = reminder::launch();
        launch.schedule.trayMenu = !line.isEmpty();
        reminder::setLaunch(launch);
        ScheduledRun run({});
        run.at(1 * minute, [] { mainHost()->showMinimized(); });
        QStringList shown;
        bool menu = false;
        run.at(at ? at : 10 * minute, [&] {
            QSystemTrayIcon* icon = mainHost()->findChild<QSystemTrayIcon*>();
            QMenu* trayMenu = icon ? icon->contextMenu() : nullptr;
            menu = trayMenu != nullptr;
            if (!trayMenu) return;
            emit trayMenu->aboutToShow();
            for (QAction* action : trayMenu->actions()) {
                if (!action->isSeparator()) shown << action->text();
                if (action->text() == line) action->trigger();
            }
        });
        run.run(2 * hour + 30 * minute);
        const Millis ended = run.elapsed();
        launch.schedule.trayMenu = false;
        reminder::setLaunch(launch);
        rt::testing::overrideTrayAvailable(std::nullopt);
        QCOMPARE(menu, !line.isEmpty());
        QCOMPARE(toTimes(run.opened), breaks);
        if (line.isEmpty()) return;
        QVERIFY2(shown.value(0).startsWith("下次休息 "), qPrintable(shown.join(", ")));
        QCOMPARE(shown.mid(1), (QStringList{"立即休息", "推迟5分钟", "跳过下次休息", "继续提醒", "暂停 30 分钟",
                                            "暂停 1 小时", "暂停 2 小时", "设置…", "退出"}));
        if (line == "退出") QCOMPARE(ended, Millis(at));
    }

    // A start in the tray where there is none says that the program runs,
    // and a click on that notice brings the window; with a tray, nothing.
    void aHiddenStartWithNoTrayIsAnnounced_data() {
        QTest::addColumn<bool>("tray");
        QTest::addRow("no tray") << false;
        QTest::addRow("a tray") << true;
    }

    void aHiddenStartWithNoTrayIsAnnounced() {
        QFETCH(bool, tray);
        rt::testing::overrideTrayAvailable(tray);
        reminder::Launch launch = reminder::launch();
        launch.hidden = true;
        reminder::setLaunch(launch);
        ScheduledRun run({});
        bool shown = false;
        run.at(1 * minute, [] { rt::testing::clickNoticeButton("default"); });
        run.at(2 * minute, [&shown] { shown = mainHost()->isVisible() && !mainHost()->isMinimized(); });
        run.run(3 * minute);
        launch.hidden = false;
        reminder::setLaunch(launch);
        rt::testing::overrideTrayAvailable(std::nullopt);
        QCOMPARE(run.notices.size(), std::size_t(tray ? 0 : 1));
        QCOMPARE(shown, !tray);
    }

    void stopWithdrawsTheNoticeAndNoBreakComes() {
        ScheduledRun run({.noticeSeconds = 60});
        run.clickStartStop(1 * hour - 30 * second);
        run.run(2 * hour + 10 * minute);
        QVERIFY(run.opened.empty());
        const std::vector<std::pair<Millis, int>> expected{{1 * hour - 60 * second, 60}, {1 * hour - 30 * second, 0}};
        QCOMPARE(run.notices, expected);
    }

    void theNoticeFollowsAnotherInterval_data() {
        QTest::addColumn<int>("intervalMinutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<Times>("notices");  // shown at, relative to the start
        QTest::addRow("every 20 min, 60 s before") << 20 << 60 << Times{19 * minute, 39 * minute};
        QTest::addRow("every 10 min, 600 s before: none") << 10 << 600 << Times{};
        QTest::addRow("every 11 min, 600 s before: none while a break is up") << 11 << 600 << Times{1 * minute};
    }

    void theNoticeFollowsAnotherInterval() {
        QFETCH(int, intervalMinutes);
        QFETCH(int, seconds);
        QFETCH(Times, notices);
        rt::testing::setLaunch({.schedule = {.intervalMinutes = intervalMinutes, .breakMinutes = 5}});
        ScheduledRun run({.noticeSeconds = seconds});
        run.run(2 * intervalMinutes * minute + 10 * second);
        rt::testing::setLaunch({});
        const Millis interval = intervalMinutes * minute;
        QCOMPARE(toTimes(run.opened), (Times{interval, 2 * interval}));
        Times shown;
        for (auto [t, n] : run.notices)
            if (n > 0) shown << t;
        QCOMPARE(shown, notices);
    }

    void withoutSettingsNothingIsAdded() {
        ScheduledRun run({});
        run.away(AwaySource::idle, 40 * minute, 45 * minute);
        run.at(1 * hour + 10 * second, [] { QVERIFY(visibleCovers().empty()); });
        run.run(2 * hour + 10 * minute);
        QCOMPARE(toTimes(run.opened), (Times{1 * hour, 2 * hour}));
        QVERIFY(run.notices.empty());
    }

    // Time away of at least away_minutes counts as a break: the next one
    // comes a whole hour after the person is back. Idle turns on when the
    // idle time crosses the 10 minutes.
    void timeAwayCountsAsABreak_data() {
        QTest::addColumn<AwaySource>("source");
        QTest::addColumn<Millis>("from");
        QTest::addColumn<Millis>("to");
        QTest::addColumn<Times>("breaks");
        const Times onTheHour{1 * hour, 2 * hour, 3 * hour};
        QTest::addRow("idle from 0:30, back at 0:45")
            << AwaySource::idle << 40 * minute << 45 * minute << Times{1 * hour + 45 * minute, 2 * hour + 45 * minute};
        QTest::addRow("idle over the hour: no break for nobody")
            << AwaySource::idle << 55 * minute << 1 * hour + 20 * minute << Times{2 * hour + 20 * minute};
        QTest::addRow("locked 15 min") << AwaySource::lock << 20 * minute << 35 * minute
                                       << Times{1 * hour + 35 * minute, 2 * hour + 35 * minute};
        QTest::addRow("locked 9 min: not a break") << AwaySource::lock << 20 * minute << 29 * minute << onTheHour;
        QTest::addRow("locked exactly 10 min")
            << AwaySource::lock << 20 * minute << 30 * minute << Times{1 * hour + 30 * minute, 2 * hour + 30 * minute};
        QTest::addRow("locked 0:50 to 1:10: the 1:00 break is skipped")
            << AwaySource::lock << 50 * minute << 1 * hour + 10 * minute << Times{2 * hour + 10 * minute};
        QTest::addRow("locked 0:58 to 1:03: the break opens all the same")
            << AwaySource::lock << 58 * minute << 1 * hour + 3 * minute << onTheHour;
    }

    void timeAwayCountsAsABreak() {
        QFETCH(AwaySource, source);
        QFETCH(Millis, from);
        QFETCH(Millis, to);
        QFETCH(Times, breaks);
        ScheduledRun run({.awayMinutes = 10});
        run.away(source, from, to);
        run.run(3 * hour + 6 * minute);
        QCOMPARE(toTimes(run.opened), breaks);
    }

    // A sleep lasts what the clocks show, whether or not the login service
    // tells the resume: its signal at 0:10 (or 0:45), the suspend 2 s
    // later. A resume nobody told is seen at the next check of the clocks,
    // every 5 s of waking time, or at the first input after it; a signal
    // with no sleep after it stops nothing.
    void aSleepEndsWhenTheMachineShowsIt_data() {
        QTest::addColumn<Millis>("signal");
        QTest::addColumn<Millis>("suspendAt");  // -1: no sleep
        QTest::addColumn<Millis>("length");
        QTest::addColumn<bool>("told");       // the resume is signalled
        QTest::addColumn<Millis>("inputAt");  // idle from 0:30 until then; -1: the person is there
        QTest::addColumn<Times>("breaks");
        const Times onTheHour{1 * hour, 2 * hour, 3 * hour};
        const Millis at10 = 10 * minute, at45 = 45 * minute;
        QTest::addRow("30 min, the resume told") << at10 << at10 + 2 * second << 30 * minute << true << Millis{-1}
                                                 << Times{1 * hour + at10 + 2 * second, 2 * hour + at10 + 2 * second};
        QTest::addRow("9 min, the resume told: not a break")
            << at10 << at10 + 2 * second << 9 * minute << true << Millis{-1} << onTheHour;
        QTest::addRow("30 min, the resume never told")
            << at10 << at10 + 2 * second << 30 * minute << false << Millis{-1}
            << Times{1 * hour + at10 + 5 * second, 2 * hour + at10 + 5 * second};
        QTest::addRow("suspended 32 s after the signal, the resume never told")
            << at10 << at10 + 32 * second << 30 * minute << false << Millis{-1}
            << Times{1 * hour + at10 + 35 * second, 2 * hour + at10 + 35 * second};
        QTest::addRow("9 min, the resume never told: not a break")
            << at10 << at10 + 2 * second << 9 * minute << false << Millis{-1} << onTheHour;
        QTest::addRow("a signal and no sleep") << at10 << Millis{-1} << Millis{0} << false << Millis{-1} << onTheHour;
        QTest::addRow("idle, then input after the resume: back at once")
            << at45 << at45 + 2 * second << 30 * minute << false << at45 + 3 * second
            << Times{1 * hour + at45 + 3 * second, 2 * hour + at45 + 3 * second};
        QTest::addRow("idle, then input before the suspend: the sleep still counts")
            << at45 << at45 + 3 * second << 30 * minute << false << at45 + 1 * second
            << Times{1 * hour + at45 + 5 * second, 2 * hour + at45 + 5 * second};
    }

    void aSleepEndsWhenTheMachineShowsIt() {
        QFETCH(Millis, signal);
        QFETCH(Millis, suspendAt);
        QFETCH(Millis, length);
        QFETCH(bool, told);
        QFETCH(Millis, inputAt);
        QFETCH(Times, breaks);
        ScheduledRun run({.awayMinutes = 10});
        if (inputAt >= 0) run.away(AwaySource::idle, 40 * minute, inputAt);
        run.at(signal, [] { rt::testing::setAway(AwaySource::sleep, true); });
        if (suspendAt >= 0)
            run.at(suspendAt, [length, told] {
                rt::sim::suspend(length);
                if (told) rt::testing::setAway(AwaySource::sleep, false);
            });
        run.run(3 * hour + 6 * minute);
        QCOMPARE(toTimes(run.opened), breaks);
    }

    void sourcesTogetherMakeOneStretchAway() {
        // Idle since 0:20, then locked, back at 0:50 after the unlock: one
        // stretch, counted from its start, ended by the last source.
        ScheduledRun run({.awayMinutes = 10});
        run.away(AwaySource::idle, 30 * minute, 35 * minute);
        run.away(AwaySource::lock, 34 * minute, 50 * minute);
        run.run(2 * hour);
        QCOMPARE(toTimes(run.opened), (Times{1 * hour + 50 * minute}));
    }

    void timeAwayWhileStoppedStartsNothing() {
        ScheduledRun run({.awayMinutes = 5});
        run.clickStartStop(10 * minute);
        run.away(AwaySource::lock, 20 * minute, 40 * minute);
        run.clickStartStop(50 * minute);
        run.run(2 * hour);
        QCOMPARE(toTimes(run.opened), (Times{1 * hour + 50 * minute}));
    }

    void noNoticeForNobody() {
        // Idle past 10 minutes before the notice is due: neither the notice
        // nor the break; both come again an hour after the return.
        ScheduledRun run({.noticeSeconds = 60, .awayMinutes = 10});
        run.away(AwaySource::idle, 50 * minute, 1 * hour + 5 * minute);
        run.run(2 * hour + 6 * minute);
        QCOMPARE(toTimes(run.opened), (Times{2 * hour + 5 * minute}));
        const std::vector<std::pair<Millis, int>> expected{{2 * hour + 4 * minute, 60}, {2 * hour + 5 * minute, 0}};
        QCOMPARE(run.notices, expected);
    }

    // With all_screens the second monitor is covered for as long as the
    // break lasts, however it ends; the break's own window stays on the
    // primary monitor.
    void everyMonitorIsCoveredDuringABreak_data() {
        QTest::addColumn<bool>("allScreens");
        QTest::addColumn<bool>("escape");
        QTest::addRow("all screens, the break runs out") << true << false;
        QTest::addRow("all screens, closed with Escape") << true << true;
        QTest::addRow("primary only") << false << false;
    }

    void everyMonitorIsCoveredDuringABreak() {
        QFETCH(bool, allScreens);
        QFETCH(bool, escape);
        ScheduledRun run({.allScreens = allScreens});
        std::vector<QRect> during;
        QRect rest;
        run.at(1 * hour + 10 * second, [&] {
            for (QWidget* cover : visibleCovers()) during.push_back(cover->geometry());
            rest = restHost()->geometry();
        });
        if (escape) run.at(1 * hour + 20 * second, [] { QTest::keyClick(restHost(), Qt::Key_Escape); });
        bool coveredAfter = true;
        run.at(1 * hour + 5 * minute + 2 * second, [&] { coveredAfter = !visibleCovers().empty(); });
        run.run(1 * hour + 6 * minute);
        QCOMPARE(run.opened.size(), 1u);
        QCOMPARE(run.closed.front() - run.opened.front(), escape ? 20 * second : 301 * second);
        QCOMPARE(rest, kPrimary);
        QCOMPARE(during, allScreens ? std::vector<QRect>{kSecond} : std::vector<QRect>{});
        QVERIFY(!coveredAfter);
    }

    void aCoverShowsTheChartOrBlack_data() {
        QTest::addColumn<bool>("broken");
        QTest::addRow("the chart") << false;
        QTest::addRow("undecodable picture: black") << true;
    }

    void aCoverShowsTheChartOrBlack() {
        QFETCH(bool, broken);
        static const unsigned char garbage[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
        if (broken) rt::testing::overridePicture(std::span<const unsigned char>(garbage));
        ScheduledRun run({.allScreens = true});
        QImage cover;
        run.at(1 * hour + 2 * second, [&] {
            QCOMPARE(visibleCovers().size(), 1u);
            cover = visibleCovers().front()->grab().toImage();
        });
        run.run(1 * hour + 3 * second);
        rt::testing::overridePicture(std::nullopt);
        QCOMPARE(cover.size(), kSecond.size());
        // The chart's ground is white in all four corners; black is black.
        for (QPoint corner : {QPoint(2, 2), QPoint(cover.width() - 3, 2), QPoint(2, cover.height() - 3),
                              QPoint(cover.width() - 3, cover.height() - 3)})
            QCOMPARE(QColor(cover.pixel(corner)).lightness() > 200, !broken);
        if (broken) QCOMPARE(QColor(cover.pixel(cover.width() / 2, cover.height() / 2)), QColor(Qt::black));
    }

    // Each key takes 0 (off) or a value in its range, or true/false; any
    // other value is named on standard error and the key stays off.
    void settingsValues_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("notice");
        QTest::addColumn<int>("away");
        QTest::addColumn<bool>("allScreens");
        QTest::addColumn<bool>("refused");
        QTest::addRow("notice off") << "notice_seconds=0" << 0 << 0 << false << false;
        QTest::addRow("notice 5") << "notice_seconds=5" << 5 << 0 << false << false;
        QTest::addRow("notice 600") << "notice_seconds=600" << 600 << 0 << false << false;
        QTest::addRow("notice 4") << "notice_seconds=4" << 0 << 0 << false << true;
        QTest::addRow("notice 601") << "notice_seconds=601" << 0 << 0 << false << true;
        QTest::addRow("notice -5") << "notice_seconds=-5" << 0 << 0 << false << true;
        QTest::addRow("notice 30s") << "notice_seconds=30s" << 0 << 0 << false << true;
        QTest::addRow("notice empty") << "notice_seconds=" << 0 << 0 << false << true;
        QTest::addRow("away 1") << "away_minutes=1" << 0 << 1 << false << false;
        QTest::addRow("away 120") << "away_minutes=120" << 0 << 120 << false << false;
        QTest::addRow("away 121") << "away_minutes=121" << 0 << 0 << false << true;
        QTest::addRow("away huge") << "away_minutes=99999999999" << 0 << 0 << false << true;
        QTest::addRow("away a list") << "away_minutes=5, 10" << 0 << 0 << false << true;
        QTest::addRow("all screens true") << "all_screens=true" << 0 << 0 << true << false;
        QTest::addRow("all screens false") << "all_screens=false" << 0 << 0 << false << false;
        QTest::addRow("all screens yes") << "all_screens=yes" << 0 << 0 << false << true;
        QTest::addRow("all screens 1") << "all_screens=1" << 0 << 0 << false << true;
    }

    void settingsValues() {
        QFETCH(QString, line);
        QFETCH(int, notice);
        QFETCH(int, away);
        QFETCH(bool, allScreens);
        QFETCH(bool, refused);
        // A file of its own each time: QSettings keeps what it read of a
        // file that looks unchanged (same size, same second).
        static int row = 0;
        const std::string file =
            qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/values-" + std::to_string(++row) + ".conf";
        std::ofstream(file) << "[reminder]\ninterval_minutes=45\n" << line.toStdString() << "\n";
        const reminder::detail::SettingsRead read = reminder::detail::readSettings({file});
        std::filesystem::remove(file);
        QCOMPARE(read.schedule,
                 (reminder::Schedule{
                     .intervalMinutes = 45, .noticeSeconds = notice, .awayMinutes = away, .allScreens = allScreens}));
        QCOMPARE(read.problems.size(), refused ? 1u : 0u);
        if (refused) {
            const std::string& problem = read.problems.front();
            QVERIFY2(problem.find(line.section('=', 0, 0).toStdString()) != std::string::npos, problem.c_str());
            QVERIFY2(problem.find("不允许") != std::string::npos, problem.c_str());
        }
    }

    void theOwnFileComesBeforeTheSystemOne() {
        const std::string folder = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
        std::ofstream(folder + "/own.conf") << "[reminder]\nnotice_seconds=4\naway_minutes=15\n";
        std::ofstream(folder + "/system.conf") << "[reminder]\nnotice_seconds=30\naway_minutes=5\nall_screens=true\n";
        const reminder::detail::SettingsRead read =
            reminder::detail::readSettings({folder + "/own.conf", folder + "/system.conf"});
        std::filesystem::remove(folder + "/own.conf");
        std::filesystem::remove(folder + "/system.conf");
        // The own file's refused notice falls back to the system-wide one.
        QCOMPARE(read.schedule, (reminder::Schedule{.noticeSeconds = 30, .awayMinutes = 15, .allScreens = true}));
        QCOMPARE(read.problems.size(), 1u);
    }
};

int main(int argc, char** argv) {
    // Two monitors side by side, and a folder for settings files.
    return testing_screens::runOnScreens<AroundBreaksTest>(
        argc, argv, "around-breaks-test", {{"primary", kPrimary}, {"second", kSecond}},
        [](const std::filesystem::path& folder) {
            std::filesystem::create_directories(folder / "config");
            qputenv("XDG_CONFIG_HOME", (folder / "config").string().c_str());
        });
}

#include "around_breaks_test.moc"
