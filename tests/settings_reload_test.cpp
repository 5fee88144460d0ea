// A running copy following its settings files in simulated time: an edit
// is taken a quiet moment after it is made; a new interval arms an armed
// reminder again from then, as Stop and Start would; the texts and the
// notice follow; a value that is not allowed is told on standard error in
// the line of the start and ignored; the command line stays over the files.
#include <unistd.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

#include "around_breaks.h"
#include "countdown.h"
#include "later_launch.h"
#include "live_settings.h"
#include "program_fixture.h"
#include "schedule_seams.h"
#include "schedule_words.h"
#include "settings_watch.h"
#include "settings_window.h"
#include "surroundings.h"
#include "test_platform.h"

using Times = QList<qint64>;

namespace {

constexpr Millis kQuiet = reminder::kSettingsQuietMs;

Times toTimes(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }
QString informationLine() {
    return mainHost()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText().split('\n').first();
}
QString labelCaption() { return QString::fromStdString(rt::readText(rest::countdownLabel, rt::prop::labelCaption)); }

// How a file is changed: written where it is, or a new one renamed over it
// (as editors and the settings window do).
enum class How { inPlace, replaced };

// Renames a file over another as an editor saves (std::rename replaces no
// file on Windows; the file system library's rename does everywhere).
bool renamedOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return !error;
}

// Standard error into a file while it lives.
class StderrCapture {
public:
    StderrCapture() : m_saved(::dup(2)) {
        std::fflush(stderr);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), 2);
    }
    ~StderrCapture() {
        restore();
        std::fclose(m_file);
    }
    QString text() {
        restore();
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) bytes.append(buffer, n);
        return QString::fromUtf8(bytes);
    }

private:
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    int m_saved;
    std::FILE* m_file;
};

// The program with settings files of its own: the person's folder is made
// only by the first edit.
struct SettingsRun : ProgramRun {
    QTemporaryDir dir;
    SettingsRun() { testing_platform::pointSettingsAt(dir.path() + "/home", dir.path() + "/etc"); }
    ~SettingsRun() {
        rt::testing::setLaunch({});
        testing_platform::pointSettingsAt(dir.path() + "/gone", dir.path() + "/gone");
    }
    QString own() const { return testing_platform::settingsFileIn(dir.path() + "/home"); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // At t the person's file becomes `text`; the step lasts until the watch
    // has seen it (a moment of real time: the kernel tells at once).
    void edit(Millis t, const QByteArray& text, How how = How::replaced) {
        at(t, [this, text, how] {
            const int armed = rt::sim::armedTimers();
            QDir().mkpath(QFileInfo(own()).path());
            const QString target = how == How::replaced ? own() + ".new" : own();
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
            if (how == How::replaced) QVERIFY(renamedOver(target, own()));
            untilSeen(armed);
        });
    }

    // Lets the watch see a change just made (a moment of real time: the
    // kernel tells at once); it then arms its quiet timer.
    static void untilSeen(int armedBefore) {
        QElapsedTimer waited;
        waited.start();
        while (rt::sim::armedTimers() <= armedBefore && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QVERIFY2(rt::sim::armedTimers() > armedBefore, "the watch did not see the change");
    }
};

QWidget* settingsWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("settingsWindow") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

class SettingsReloadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The wall clock's times of day, in one zone.
        qputenv("TZ", "UTC");
        tzset();
    }
    void init() { rt::testing::overrideTrayAvailable(true); }
    void cleanup() { rt::testing::overrideTrayAvailable(std::nullopt); }

    // Each edit is taken kQuiet after it is made. With the defaults (an
    // hour, five minutes) and Start at 0 unless said otherwise.
    void anEditIsTakenFromItsMoment_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("startAtZero");  // else Start at 20 min
        QTest::addColumn<Times>("opened");
        QTest::addColumn<int>("breakMinutes");  // of the breaks after the edit
        // The information text's first line after the edit, and the break
        // label's first line.
        QTest::addColumn<QString>("information");
        QTest::addColumn<QString>("instructions");
        const Millis edited = 10 * minute + kQuiet;
        const QString thirty = "本软件间隔30分钟全屏一次，全屏五分钟", five = "请休息五分钟后屏幕自动关闭";
        QTest::addRow("a new interval: armed again from the edit")
            << QByteArray("[reminder]\ninterval_minutes=30\n") << int(How::replaced) << true
            << Times{edited + 30 * minute, edited + 60 * minute} << 5 << thirty << five;
        QTest::addRow("written in place")
            << QByteArray("[reminder]\ninterval_minutes=30\n") << int(How::inPlace) << true
            << Times{edited + 30 * minute, edited + 60 * minute} << 5 << thirty << five;
        QTest::addRow("a new break length: the grid stays")
            << QByteArray("[reminder]\nbreak_minutes=3\n") << int(How::replaced) << true << Times{1 * hour, 2 * hour}
            << 3 << "本软件间隔1小时全屏一次，全屏三分钟"
            << "请休息三分钟后屏幕自动关闭";
        QTest::addRow("both") << QByteArray("[reminder]\ninterval_minutes=45\nbreak_minutes=10\n") << int(How::replaced)
                              << true << Times{edited + 45 * minute, edited + 90 * minute} << 10
                              << "本软件间隔45分钟全屏一次，全屏十分钟"
                              << "请休息十分钟后屏幕自动关闭";
        QTest::addRow("the same schedule, a comment more: the grid stays")
            << QByteArray("; mine\n[reminder]\ninterval_minutes=60\n") << int(How::inPlace) << true
            << Times{1 * hour, 2 * hour} << 5 << "本软件间隔1小时全屏一次，全屏五分钟" << five;
        QTest::addRow("stopped: Start arms with the new interval")
            << QByteArray("[reminder]\ninterval_minutes=30\n") << int(How::replaced) << false
            << Times{50 * minute, 80 * minute, 110 * minute} << 5 << thirty << five;
    }

    void anEditIsTakenFromItsMoment() {
        QFETCH(QByteArray, text);
        QFETCH(int, how);
        QFETCH(bool, startAtZero);
        QFETCH(Times, opened);
        QFETCH(int, breakMinutes);
        QFETCH(QString, information);
        QFETCH(QString, instructions);
        SettingsRun run;
        run.clickStartStop(startAtZero ? 0 : 20 * minute);
        run.edit(10 * minute, text, How(how));
        QString informationBefore, informationAfter;
        run.at(10 * minute - 1, [&] { informationBefore = informationLine(); });
        run.at(10 * minute + kQuiet + 1, [&] { informationAfter = informationLine(); });
        QStringList captions, firstTicks;
        run.onRestOpened = [&] {
            captions << labelCaption();
            run.after(1500, [&] { firstTicks << labelCaption().split("\r\n").last(); });
        };
        run.run(opened.last() + 1);
        QCOMPARE(toTimes(run.opened), opened);
        const reminder::Schedule now = reminder::launch().schedule;
        QCOMPARE(now.breakMinutes, breakMinutes);
        QCOMPARE(informationBefore, QString("本软件间隔1小时全屏一次，全屏五分钟"));
        QCOMPARE(informationAfter, information);
        const QString label = instructions + "\r\n或激活窗口状态下按ESC键退出全屏";
        const QString first = QStringLiteral("倒计时:0:%1:59").arg(breakMinutes - 1, 2, 10, QLatin1Char('0'));
        for (const QString& caption : captions) QCOMPARE(caption, label);
        for (const QString& tick : firstTicks) QCOMPARE(tick, first);
    }

    // Paused when the interval changes: it waits until the same moment and
    // then takes the new interval.
    void aPausedReminderKeepsItsPause() {
        SettingsRun run;
        run.clickStartStop(0);
        run.at(5 * minute, [] { reminder::current()->pause(30 * minute); });
        run.edit(10 * minute, "[reminder]\ninterval_minutes=20\n");
        Millis pausedFor = 0;
        run.at(11 * minute, [&] { pausedFor = reminder::current()->pausedUntil().value_or(0) - rt::now(); });
        run.run(80 * minute);
        QCOMPARE(pausedFor, 24 * minute);
        QCOMPARE(toTimes(run.opened), (Times{55 * minute, 75 * minute}));
    }

    // The person's file is a link to one kept in another folder, not there
    // at the start: made there later, and replaced there again, it is taken
    // each time.
    void aLinkedFileIsFollowed() {
        SettingsRun run;
        const QString kept = run.dir.path() + "/dotfiles/pauzio.conf";
        QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
        QVERIFY(QDir().mkpath(QFileInfo(run.own()).path()));
        // Windows gives symbolic links only to administrators and in
        // developer mode (QFile::link makes a shortcut file there).
        std::error_code error;
        std::filesystem::create_symlink(kept.toStdU16String(), run.own().toStdU16String(), error);
        if (error) QSKIP("this user may make no symbolic links");
        run.clickStartStop(0);
        for (const auto& [t, text] : {std::pair{10 * minute, QByteArray("[reminder]\ninterval_minutes=30\n")},
                                      std::pair{20 * minute, QByteArray("[reminder]\ninterval_minutes=25\n")}})
            run.at(t, [kept, text] {
                const int armed = rt::sim::armedTimers();
                QFile file(kept + ".new");
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(text);
                file.close();
                QVERIFY(renamedOver(kept + ".new", kept));
                SettingsRun::untilSeen(armed);
            });
        run.run(70 * minute + kQuiet + 1);
        QCOMPARE(toTimes(run.opened), (Times{45 * minute + kQuiet, 70 * minute + kQuiet}));
    }

    // The line the settings window shows in a running copy: the wall clock's
    // time of the next break (08:00 at the start of the run), which follows
    // the new interval.
    void theNextBreakLine() {
        SettingsRun run;
        std::string stopped, armed;
        const auto line = [] { return reminder::outlookLine(reminder::outlookOf(reminder::current())); };
        run.at(0, [&] { stopped = line(); });
        run.clickStartStop(1 * minute);
        run.edit(10 * minute, "[reminder]\ninterval_minutes=100\n");
        run.at(20 * minute, [&] { armed = line(); });
        run.run(21 * minute);
        QCOMPARE(stopped, std::string("提醒未开始"));
        QCOMPARE(armed, std::string("下次休息 09:50"));
    }

    // The settings window opened in the running copy (as a second launch's
    // --settings hands it over): its line names the next break, Enter saves,
    // the copy takes the new interval from then, and it runs on after the
    // window has gone.
    void theWindowInARunningCopy() {
        SettingsRun run;
        run.clickStartStop(0);
        QString line;
        run.at(10 * minute, [&] {
            app::openSettings();
            QWidget* window = settingsWindow();
            QVERIFY(window);
            line = window->findChild<QLabel*>("reminderLine")->text();
            auto* interval = window->findChild<QSpinBox*>("interval_minutes");
            interval->setFocus();
            QTest::keyClick(interval, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(interval, "20");
            const int armed = rt::sim::armedTimers();
            QTest::keyClick(interval, Qt::Key_Return);
            QVERIFY(!settingsWindow());
            SettingsRun::untilSeen(armed);
        });
        run.run(50 * minute + kQuiet + 1);
        QCOMPARE(line, QString("下次休息 09:00"));
        QCOMPARE(toTimes(run.opened), (Times{30 * minute + kQuiet, 50 * minute + kQuiet}));
        QCOMPARE(SettingsRun::read(run.own()), QByteArray("[reminder]\ninterval_minutes=20\n"));
    }

    // tray_menu turned on and off in a running copy, its icon up in the
    // tray: the icon gets the menu at once and it steers (立即休息 opens a
    // break), and its tip the next break's line, then loses both again; the
    // icon stays up with the handlers' tip all along.
    void theTrayMenuFollows() {
        SettingsRun run;
        run.clickStartStop(0);
        run.at(1 * minute, [] { mainHost()->showMinimized(); });
        run.edit(10 * minute, "[reminder]\ntray_menu=true\n");
        run.edit(20 * minute, "[reminder]\ntray_menu=false\n");
        struct Seen {
            bool shown = false;
            QString tip;
            QStringList lines;
        };
        std::vector<Seen> seen;
        const auto look = [&seen](bool breakNow) {
            QSystemTrayIcon* icon = mainHost()->findChild<QSystemTrayIcon*>();
            QVERIFY(icon);
            QCOMPARE(trayIconCount(), 1);
            Seen now{icon->isVisible(), icon->toolTip(), {}};
            if (QMenu* menu = icon->contextMenu()) {
                emit menu->aboutToShow();
                for (QAction* action : menu->actions()) {
                    if (!action->isSeparator()) now.lines << action->text();
                    if (breakNow && action->text() == QStringLiteral("立即休息")) action->trigger();
                }
            }
            seen.push_back(now);
        };
        run.at(5 * minute, [&] { look(false); });
        run.at(15 * minute, [&] { look(true); });
        run.at(25 * minute, [&] { look(false); });
        run.run(26 * minute);
        QCOMPARE(seen.size(), std::size_t(3));
        for (const Seen& s : seen) QVERIFY(s.shown);
        QVERIFY(!seen.front().tip.isEmpty());
        QCOMPARE(seen[1].tip, seen.front().tip + "\n下次休息 09:00");
        QCOMPARE(seen[2].tip, seen.front().tip);
        QCOMPARE(seen[0].lines, QStringList());
        QVERIFY2(seen[1].lines.contains("立即休息"), qPrintable(seen[1].lines.join(", ")));
        QCOMPARE(seen[2].lines, QStringList());
        QCOMPARE(toTimes(run.opened), (Times{15 * minute}));
    }

    void theNoticeFollows() {
        SettingsRun run;
        std::vector<std::pair<Millis, int>> notices;
        rt::testing::setNoticeObserver([&](int seconds) { notices.push_back({run.elapsed(), seconds}); });
        run.clickStartStop(0);
        run.edit(10 * minute, "[reminder]\nnotice_seconds=60\n");
        run.edit(70 * minute, "[reminder]\nnotice_seconds=0\n");
        run.run(2 * hour + 1);
        rt::testing::setNoticeObserver(nullptr);
        const std::vector<std::pair<Millis, int>> expected{{1 * hour - 60 * second, 60}, {1 * hour, 0}};
        QCOMPARE(notices, expected);
        QCOMPARE(toTimes(run.opened), (Times{1 * hour, 2 * hour}));
    }

    // pause_media turned on, then off again, from the next break on: the
    // players are looked for at the first break only.
    void theMediaPauseFollows() {
        SettingsRun run;
        std::vector<Millis> searched;
        reminder::detail::install({.mediaPlayers = {.findPlaying = [&](auto) { searched.push_back(run.elapsed()); },
                                                    .pause = nullptr,
                                                    .play = nullptr,
                                                    .watch = nullptr}});
        run.clickStartStop(0);
        run.edit(10 * minute, "[reminder]\npause_media=true\n");
        run.edit(70 * minute, "[reminder]\npause_media=false\n");
        run.run(2 * hour + 10 * minute);
        reminder::detail::install({.mediaPlayers = reminder::detail::MediaPause::desktopPlayers()});
        QCOMPARE(toTimes(searched), Times{1 * hour});
        QCOMPARE(toTimes(run.opened), (Times{1 * hour, 2 * hour}));
    }

    // Strict turned on in the file: a skip is refused from then, and the
    // next break's Escape and label go with it; turned off, both are back.
    void strictFollows() {
        SettingsRun run;
        run.clickStartStop(0);
        run.edit(10 * minute, "[reminder]\nstrict=true\n");
        QStringList said, secondLines;
        run.at(20 * minute,
               [&] { said << QString::fromStdString(app::instanceHooks().steer(reminder::Steering::skip, 0).line); });
        run.at(1 * hour + 10 * second, [&] {
            secondLines << labelCaption().split("\r\n").value(1);
            QTest::keyClick(restHost(), Qt::Key_Escape);
        });
        run.edit(1 * hour + 10 * minute, "[reminder]\nstrict=false\n");
        run.at(1 * hour + 20 * minute,
               [&] { said << QString::fromStdString(app::instanceHooks().steer(reminder::Steering::skip, 0).line); });
        run.run(2 * hour + 10 * minute);
        QCOMPARE(said, (QStringList{"严格模式已开启：不能跳过休息", "已跳过；下次休息 11:00"}));
        QCOMPARE(secondLines, QStringList{"倒计时结束后自动退出全屏"});
        QCOMPARE(toTimes(run.opened), Times{1 * hour});
        QCOMPARE(toTimes(run.closed), Times{1 * hour + 301 * second});
    }

    // Short breaks turned on while armed come on the Start click's grid;
    // turned off, none comes any more.
    void theShortBreaksFollow() {
        SettingsRun run;
        run.clickStartStop(0);
        run.edit(10 * minute, "[reminder]\nshort_interval_minutes=20\nshort_seconds=10\n");
        run.edit(70 * minute, "[reminder]\nshort_interval_minutes=0\n");
        QList<bool> up;
        const auto shortUp = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("shortBreak") && w->isVisible()) return true;
            return false;
        };
        for (Millis t : {20 * minute + second, 20 * minute + 11 * second, 40 * minute + second, 80 * minute + second})
            run.at(t, [&] { up << shortUp(); });
        run.run(2 * hour + 1);
        QCOMPARE(up, (QList<bool>{true, false, true, false}));
        QCOMPARE(toTimes(run.opened), (Times{1 * hour, 2 * hour}));
    }

    // What is not allowed gets the line it gets at start and is ignored;
    // the rest of the file is taken.
    void badValuesAreToldAsAtStart_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("told");  // after "pauzio: FILE: "
        QTest::addColumn<Times>("opened");
        QTest::addRow("a value out of range")
            << QByteArray("[reminder]\ninterval_minutes=abc\nbreak_minutes=3\n")
            << "[reminder] interval_minutes=abc 不允许（1 到 1440 的整数）；已忽略，改用 60"
            << Times{1 * hour, 2 * hour};
        QTest::addRow("a break not shorter than the interval")
            << QByteArray("[reminder]\ninterval_minutes=30\nbreak_minutes=30\n")
            << "[reminder] break_minutes=30 不短于 interval_minutes=30；改用默认值 60 和 5"
            << Times{1 * hour, 2 * hour};
    }

    void badValuesAreToldAsAtStart() {
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        QFETCH(Times, opened);
        SettingsRun run;
        run.clickStartStop(0);
        run.edit(10 * minute, text);
        StderrCapture capture;
        run.run(opened.last() + 1);
        const QString lines = capture.text();
        QCOMPARE(lines, "pauzio: " + run.own() + ": " + told + "\n");
        QCOMPARE(toTimes(run.opened), opened);
    }

    // --interval 45 stays over the files; a file that contradicts it keeps
    // the schedule as it was, with one line.
    void theCommandLineStaysOver() {
        rt::testing::setLaunch(
            {.schedule = {.intervalMinutes = 45}, .start = true, .commandLine = {{"interval_minutes", 45}}});
        SettingsRun run;
        run.edit(10 * minute, "[reminder]\ninterval_minutes=30\nbreak_minutes=3\n");
        run.edit(50 * minute, "[reminder]\nbreak_minutes=50\n");
        StderrCapture capture;
        run.run(90 * minute + 1);
        QCOMPARE(toTimes(run.opened), (Times{45 * minute, 90 * minute}));
        QCOMPARE(reminder::launch().schedule.intervalMinutes, 45);
        QCOMPARE(reminder::launch().schedule.breakMinutes, 3);
        QCOMPARE(capture.text(),
                 QString("pauzio: 休息必须短于间隔，现在是 50 分钟的休息 和 --interval 45；设置保持不变\n"));
    }
};

QTEST_MAIN(SettingsReloadTest)
#include "settings_reload_test.moc"
