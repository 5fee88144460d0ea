// The short break's window in the shipped program, on simulated time and
// two offscreen monitors: where it comes, what it says, how it ends, that
// it leaves the keyboard where it was, that a long break replaces it, and
// the steering of whichever break comes next.
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <ctime>

#include "offscreen_screens.h"
#include "program_fixture.h"
#include "schedule_seams.h"
#include "steering.h"
#include "tray_menu.h"

namespace {

const QRect kPrimary(0, 0, 1920, 1080);
const QRect kSecond(1920, 0, 1280, 1024);

std::vector<QWidget*> shortWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("shortBreak") && w->isVisible()) shown.push_back(w);
    return shown;
}

QString labelOf(QWidget* window, const char* name) { return window->findChild<QLabel*>(QLatin1String(name))->text(); }

// The program with short breaks every 20 minutes for 20 seconds, started
// at 0 on the hourly grid.
struct ShortRun : ProgramRun {
    explicit ShortRun(reminder::Schedule settings) {
        rt::testing::overrideSchedule(settings);
        clickStartStop(0);
    }
    ~ShortRun() { rt::testing::overrideSchedule(std::nullopt); }
};

const reminder::Schedule kEvery20{.shortIntervalMinutes = 20, .shortSeconds = 20};

}  // namespace

class ShortBreakWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("TZ", "UTC"), tzset(); }

    // One window per monitor it shows on, centred, with its line and the
    // seconds left; it does not take the keyboard. It goes once its
    // seconds are over, or earlier by the person's × or Escape (once
    // clicked, it has the keyboard).
    void itComesOnTheGridAndEnds_data() {
        QTest::addColumn<bool>("allScreens");
        QTest::addColumn<QString>("end");
        QTest::addColumn<Millis>("goneBy");
        QTest::addRow("runs out") << false << "" << 20 * second;
        QTest::addRow("closed with ×") << false << "close" << 6 * second;
        QTest::addRow("clicked, then Escape") << false << "escape" << 6 * second;
        QTest::addRow("every monitor") << true << "" << 20 * second;
    }

    void itComesOnTheGridAndEnds() {
        QFETCH(bool, allScreens);
        QFETCH(QString, end);
        QFETCH(Millis, goneBy);
        reminder::Schedule settings = kEvery20;
        settings.allScreens = allScreens;
        ShortRun run(settings);
        std::vector<QRect> places;
        QStringList lines, seconds;
        bool focusKept = false, focusableOnceClicked = false;
        run.at(20 * minute + 5 * second + 100, [&] {
            for (QWidget* w : shortWindows()) {
                places.push_back(w->geometry());
                lines << labelOf(w, "shortBreakLine");
                seconds << labelOf(w, "shortBreakSeconds");
            }
            // The offscreen platform activates whatever it shows: what the
            // window manager is told is what keeps the keyboard (the
            // end-to-end test types into another window).
            focusKept = std::ranges::all_of(
                shortWindows(), [](QWidget* w) { return w->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus; });
        });
        run.at(20 * minute + 5 * second + 200, [&] {
            if (end == "close") shortWindows().front()->findChild<QToolButton*>("shortBreakClose")->click();
            if (end == "escape") {
                QWidget* w = shortWindows().front();
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 60));
                focusableOnceClicked = !(w->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        std::size_t shownBefore = 99, shownAfter = 99;
        run.at(20 * minute + goneBy - 500, [&] { shownBefore = shortWindows().size(); });
        run.at(20 * minute + goneBy + 500, [&] { shownAfter = shortWindows().size(); });
        run.run(21 * minute);
        const std::size_t count = allScreens ? 2 : 1;
        QCOMPARE(places.size(), count);
        std::sort(places.begin(), places.end(), [](QRect a, QRect b) { return a.x() < b.x(); });
        QCOMPARE(places.front().center(), kPrimary.center());
        if (allScreens) QCOMPARE(places.back().center(), kSecond.center());
        QVERIFY(places.front().width() < kPrimary.width() / 3);
        QCOMPARE(lines, QStringList(count, QStringLiteral("看向远处，放松眼睛")));
        QCOMPARE(seconds, QStringList(count, QStringLiteral("15 秒")));
        QVERIFY(focusKept);
        QCOMPARE(focusableOnceClicked, end == "escape");
        QCOMPARE(shownBefore, end.isEmpty() ? count : 0u);
        QCOMPARE(shownAfter, 0u);
        QVERIFY(run.opened.empty());
    }

    // A long break that comes while a short one is up takes its place.
    void aLongBreakReplacesAShortOne() {
        ShortRun run(kEvery20);
        run.at(20 * minute + 3 * second, [] { reminder::steer(reminder::Steering::breakNow); });
        std::size_t shortsDuring = 99;
        run.at(20 * minute + 10 * second, [&] { shortsDuring = shortWindows().size(); });
        run.run(21 * minute);
        QCOMPARE(run.opened, (std::vector<Millis>{20 * minute + 3 * second}));
        QCOMPARE(shortsDuring, 0u);
    }

    // Postpone and skip act on the short break when it comes first (or is
    // up), on the long one otherwise, and say which.
    void steeringActsOnWhicheverComesNext_data() {
        QTest::addColumn<Millis>("at");
        QTest::addColumn<int>("verb");
        QTest::addColumn<QString>("line");
        using S = reminder::Steering;
        QTest::addRow("skip the coming short one")
            << 10 * minute << int(S::skip) << "短休息已跳过；下次休息 09:00；短休息 08:40";
        QTest::addRow("postpone the coming short one")
            << 10 * minute << int(S::postpone) << "短休息已推迟；下次休息 09:00；短休息 08:25";
        QTest::addRow("skip the one up") << 20 * minute + 5 * second << int(S::skip)
                                         << "短休息已跳过；下次休息 09:00；短休息 08:40";
        QTest::addRow("the long one when it comes first")
            << 45 * minute << int(S::skip) << "已跳过；下次休息 10:00；短休息 09:20";
        QTest::addRow("status") << 10 * minute << int(S::status) << "下次休息 09:00；短休息 08:20";
    }

    void steeringActsOnWhicheverComesNext() {
        QFETCH(Millis, at);
        QFETCH(int, verb);
        QFETCH(QString, line);
        ShortRun run(kEvery20);
        QString said;
        std::size_t shortsAfter = 99;
        run.at(at, [&] { said = QString::fromStdString(reminder::steer(reminder::Steering(verb)).line); });
        run.at(at + second, [&] { shortsAfter = shortWindows().size(); });
        run.run(at + 2 * second);
        QCOMPARE(said, line);
        QCOMPARE(shortsAfter, 0u);
    }

    // The tray menu's postpone and skip name the short break while it comes
    // first, the long one's words otherwise.
    void theTrayMenuNamesWhichBreak_data() {
        QTest::addColumn<Millis>("at");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("a short one first")
            << 10 * minute << QStringList{"下次休息 09:00；短休息 08:20", "推迟短休息5分钟", "跳过下次短休息"};
        QTest::addRow("the long one first")
            << 45 * minute << QStringList{"下次休息 09:00", "推迟5分钟", "跳过下次休息"};
    }

    void theTrayMenuNamesWhichBreak() {
        QFETCH(Millis, at);
        QFETCH(QStringList, lines);
        ShortRun run(kEvery20);
        QStringList shown;
        run.at(at, [&] {
            const auto items = reminder::trayMenu({});
            for (std::size_t i : {0u, 3u, 4u}) shown << QString::fromStdString(items[i].text);
        });
        run.run(at + second);
        QCOMPARE(shown, lines);
    }

    // With no key: no short break, and the words of before.
    void withoutTheKeyNothingChanges() {
        ShortRun run({});
        QString said;
        std::size_t shorts = 99;
        run.at(20 * minute + 5 * second, [&] {
            shorts = shortWindows().size();
            said = QString::fromStdString(reminder::steer(reminder::Steering::status).line);
        });
        run.run(21 * minute);
        QCOMPARE(shorts, 0u);
        QCOMPARE(said, QStringLiteral("下次休息 09:00"));
    }
};

int main(int argc, char** argv) {
    return testing_screens::runOnScreens<ShortBreakWindowTest>(argc, argv, "short-break-window-test",
                                                               {{"primary", kPrimary}, {"second", kSecond}},
                                                               [](const std::filesystem::path&) {});
}

#include "short_break_window_test.moc"
