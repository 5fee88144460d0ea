// The main window in simulated time: the hourly schedule that Start and Stop
// arm, the tray presence and the Escape key.
#include <QPlainTextEdit>
#include <QSystemTrayIcon>

#include "internal.h"
#include "program_fixture.h"

using Times = QList<qint64>;
// QTest columns and QFETCH store values by metatype, hence this registration. The macro
// specialises a Qt template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Times)

namespace {

// Gives recorded times the same type as the expected columns, so that QCOMPARE can compare whole
// lists, length and order included.
Times toTimes(const std::vector<Millis>& v) { return Times(v.begin(), v.end()); }

void pressEscape(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); }

}  // namespace

// Most tests first queue their steps on a ProgramRun by simulated time, then call run(), which
// plays them, and check the outcome afterwards. A QCOMPARE or QVERIFY inside a queued lambda
// returns only from that lambda, so the run goes on after such a failure.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { rt::testing::overrideTrayAvailable(true); }
    // QTest calls this after each data row, failed ones too, so the override made by
    // withoutATrayMinimisingDoesNotHide() cannot leak into the next test.
    void cleanup() { rt::testing::overrideTrayAvailable(std::nullopt); }

    // Clicks and breaks are in milliseconds from the start of the run. The run lasts 3 h 40 min:
    // long enough for the latest expected break, 3 h 25 min plus 301 s, to close, and too short
    // for a fourth one.
    void startAndStopArmTheHourlyBreak_data() {
        QTest::addColumn<Times>("clicks");
        QTest::addColumn<bool>("escapeEarly");
        QTest::addColumn<Times>("breaks");
        QTest::addColumn<QString>("caption");
        QTest::addRow("start at 09:00, breaks run five minutes")
            << Times{0} << false << Times{1 * hour, 2 * hour, 3 * hour} << "停止";
        QTest::addRow("start at 09:00, breaks closed early")
            << Times{0} << true << Times{1 * hour, 2 * hour, 3 * hour} << "停止";
        QTest::addRow("stop disarms") << Times{0, 10 * minute} << false << Times{} << "开始";
        // The clicks are start, stop, start. Only the third counts, so the first break is due at
        // 25 min + 1 h, and nothing may open at 1 h.
        QTest::addRow("a later start counts from its own click")
            << Times{0, 10 * minute, 25 * minute} << false
            << Times{1 * hour + 25 * minute, 2 * hour + 25 * minute, 3 * hour + 25 * minute} << "停止";
        QTest::addRow("never started") << Times{} << false << Times{} << "开始";
    }

    void startAndStopArmTheHourlyBreak() {
        QFETCH(Times, clicks);
        QFETCH(bool, escapeEarly);
        QFETCH(Times, breaks);
        QFETCH(QString, caption);
        ProgramRun run;
        // Most rows click at 0 as well, so this look at the initial caption is queued before the
        // loop below adds the clicks.
        run.at(0, [] { QCOMPARE(startStopButton()->text(), QString("开始")); });
        for (auto t : clicks) run.clickStartStop(t);
        // The 40 seconds run from the moment the break opened, since after() is called from within
        // the callback.
        if (escapeEarly) run.onRestOpened = [&run] { run.after(40 * second, [] { pressEscape(restHost()); }); };
        QCOMPARE(run.run(3 * hour + 40 * minute), 0);
        QCOMPARE(toTimes(run.opened), breaks);
        // Each break ends after 301 ticks, or 40 s in when closed early.
        Times ends;
        // For the break at 3,600,000 ms the end is 3,901,000 ms, or 3,640,000 ms when closed
        // early. The expected openings are the same in both rows: an early close must not pull the
        // next break forward.
        for (auto t : breaks) ends << t + (escapeEarly ? 40 * second : 301 * second);
        QCOMPARE(toTimes(run.closed), ends);
        QCOMPARE(startStopButton()->text(), caption);
    }

    void theCaptionTogglesOnEachClick() {
        ProgramRun run;
        QStringList captions;
        for (int i = 0; i < 3; ++i) {
            run.clickStartStop(i * second);
            // Clicks fall at 0, 1000 and 2000 ms and the caption is read at 1, 1001 and 2001 ms,
            // after each click has been handled.
            run.at(i * second + 1, [&captions] { captions << startStopButton()->text(); });
        }
        run.run(10 * second);
        QCOMPARE(captions, (QStringList{"停止", "开始", "停止"}));
    }

    void aBreakWhileHiddenInTheTrayLeavesTheWindowHidden() {
        ProgramRun run;
        run.clickStartStop(0);
        run.at(10 * minute, [] { mainHost()->showMinimized(); });
        bool hiddenDuringBreak = false;
        run.onRestOpened = [&] { hiddenDuringBreak = !mainHost()->isVisible(); };
        run.run(1 * hour + 10 * minute);
        QCOMPARE(toTimes(run.opened), Times{1 * hour});
        QCOMPARE(toTimes(run.closed), Times{1 * hour + 301 * second});
        QVERIFY(hiddenDuringBreak);
        QVERIFY(!mainHost()->isVisible());
        QCOMPARE(trayIconCount(), 1);
    }

    void aTickWhileTheBreakIsUpMakesNoSecondWindow() {
        ProgramRun run;
        run.clickStartStop(0);
        // Stays -1 if the callback never runs, so the comparison with 0 below cannot pass by
        // accident.
        Millis returnedAfter = -1;
        run.onRestOpened = [&] {
            run.after(10 * second, [&] {
                // What a second hourly tick does while the first break is up.
                const Millis before = rt::sim::now();
                // A second break would run its own nested loop here and let simulated time move on
                // before returning, so an unchanged clock shows that the call came straight back.
                main_window::openRestWindow();
                returnedAfter = rt::sim::now() - before;
            });
        };
        run.run(1 * hour + 10 * minute);
        QCOMPARE(returnedAfter, Millis{0});  // no second nested loop
        QCOMPARE(toTimes(run.opened), Times{1 * hour});
        QCOMPARE(toTimes(run.closed), Times{1 * hour + 301 * second});
    }

    void minimiseHidesIntoOneTrayIconAndADoubleClickRestores() {
        ProgramRun run;
        struct Seen {
            bool visible;
            int icons;
        };
        std::vector<Seen> seen;
        // Called one second after each action, so seen[0] to seen[3] hold the state after
        // minimising, after the ignored clicks, after the double click and after minimising again.
        auto look = [&] { seen.push_back({mainHost()->isVisible(), trayIconCount()}); };
        run.at(1 * second, [] { mainHost()->showMinimized(); });
        run.at(2 * second, look);
        // A right click and a middle click change nothing.
        run.at(3 * second, [] {
            activateTrayIcon(QSystemTrayIcon::Context);
            activateTrayIcon(QSystemTrayIcon::MiddleClick);
        });
        run.at(4 * second, look);
        run.at(5 * second, [] { activateTrayIcon(QSystemTrayIcon::DoubleClick); });
        run.at(6 * second, look);
        run.at(7 * second, [] { mainHost()->showMinimized(); });
        run.at(8 * second, look);
        run.run(10 * second);
        QCOMPARE(seen.size(), std::size_t{4});
        QCOMPARE(seen[0].visible, false);
        QCOMPARE(seen[0].icons, 1);
        QCOMPARE(seen[1].visible, false);
        QCOMPARE(seen[2].visible, true);
        QCOMPARE(seen[2].icons, 1);  // the icon stays
        QCOMPARE(seen[3].visible, false);
        QCOMPARE(seen[3].icons, 1);  // replaced, never a second
    }

    void restoreShowsTheWindowNormal() {
        ProgramRun run;
        run.at(1 * second, [] { mainHost()->showMinimized(); });
        run.at(2 * second, [] { activateTrayIcon(QSystemTrayIcon::DoubleClick); });
        run.run(3 * second);
        QVERIFY(mainHost()->isVisible());
        QVERIFY(!mainHost()->isMinimized());
        // The program's own position property has to agree with what Qt reports, not just the
        // widget state.
        QCOMPARE(rt::readInt(main_window::mainWindow, rt::prop::windowPosition), rt::position::normal);
    }

    void withoutATrayMinimisingDoesNotHide() {
        // Replaces the true set by init(), before the program starts.
        rt::testing::overrideTrayAvailable(false);
        ProgramRun run;
        run.at(1 * second, [] { mainHost()->showMinimized(); });
        run.run(3 * second);
        // Qt counts a minimised window as visible, so both checks hold together; hiding into the
        // tray would make this one fail.
        QVERIFY(mainHost()->isVisible());
        QVERIFY(mainHost()->isMinimized());
    }

    void draggingDoesNotHide() {
        ProgramRun run;
        run.at(1 * second, [] { mainHost()->move(100, 100); });
        run.run(3 * second);
        QVERIFY(mainHost()->isVisible());
        QCOMPARE(trayIconCount(), 0);
    }

    void escapeEndsTheProgramFromAnyControl_data() {
        QTest::addColumn<QString>("focus");
        QTest::addRow("window") << "";
        QTest::addRow("edit box") << "编辑框1";
        QTest::addRow("button") << "按钮1";
    }

    void escapeEndsTheProgramFromAnyControl() {
        QFETCH(QString, focus);
        ProgramRun run;
        // Minimising and restoring first puts an icon in the tray, so the count of 0 at the end
        // shows that leaving the program removes it.
        run.at(1 * second, [] { mainHost()->showMinimized(); });
        run.at(2 * second, [] { activateTrayIcon(QSystemTrayIcon::DoubleClick); });
        run.at(3 * second, [focus] {
            // The names in the data rows are Qt object names; findChild() returns null for one
            // that no longer matches.
            QWidget* target = focus.isEmpty() ? mainHost() : mainHost()->findChild<QWidget*>(focus);
            pressEscape(target);
        });
        QCOMPARE(run.run(1 * hour), 0);
        // An hour was allowed, so stopping at 3 s shows that the key press ended the run.
        QCOMPARE(run.elapsed(), 3 * second);
        QVERIFY(!rt::isLoaded(main_window::kWindowId));
        QCOMPARE(trayIconCount(), 0);
    }

    void theInformationTextIsReadOnlyWithThreeLines() {
        ProgramRun run;
        run.at(1, [] {
            auto* edit = mainHost()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
            QVERIFY(edit->isReadOnly());
            const QStringList lines = edit->toPlainText().split('\n');
            // Checked first because the lines are then indexed; the third line is only counted,
            // not compared.
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[0], QString("本软件间隔1小时全屏一次，全屏五分钟"));
            QCOMPARE(lines[1], QString("适合办公室白领注意身体健康"));
        });
        run.run(2);
        QCOMPARE(mainHost()->windowTitle(), QString("PauzioV0.1"));
    }

    // The same Trigger reason gives a click on an XEmbed tray but a double click on a
    // StatusNotifierItem one, so a single activation restores the window there. A middle click
    // maps to 0.
    void trayCodesFollowTheKindOfTray_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("xembed");
        QTest::addColumn<int>("code");
        QTest::addRow("XEmbed click") << int(QSystemTrayIcon::Trigger) << true << rt::tray::click;
        QTest::addRow("XEmbed double-click") << int(QSystemTrayIcon::DoubleClick) << true << rt::tray::doubleClick;
        QTest::addRow("XEmbed right click") << int(QSystemTrayIcon::Context) << true << rt::tray::rightClick;
        QTest::addRow("XEmbed middle click") << int(QSystemTrayIcon::MiddleClick) << true << 0;
        QTest::addRow("StatusNotifierItem activate") << int(QSystemTrayIcon::Trigger) << false << rt::tray::doubleClick;
        QTest::addRow("StatusNotifierItem menu") << int(QSystemTrayIcon::Context) << false << rt::tray::rightClick;
    }

    void trayCodesFollowTheKindOfTray() {
        QFETCH(int, reason);
        QFETCH(bool, xembed);
        QFETCH(int, code);
        QCOMPARE(rt::detail::trayNotificationCode(QSystemTrayIcon::ActivationReason(reason), xembed), code);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
