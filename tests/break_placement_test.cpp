// Where a break's windows go on two offscreen monitors whose primary one is
// not at the desktop's origin (on the right, a smaller monitor on its left),
// and how they stay in front where the window system has no request of its
// own: the break covers exactly the primary monitor with its label in the
// middle there, the covers go on the other one, and each window has Qt's
// stay-on-top hint and stays shown for the whole break.
#include <QScreen>
#include <filesystem>

#include "offscreen_screens.h"
#include "program_fixture.h"
#include "schedule_seams.h"

namespace {

const QRect kPrimary(1280, 0, 1920, 1080);
const QRect kLeft(0, 0, 1280, 1024);
constexpr QSize kLabel(344, 80);

QWidget* restLabel() { return restHost()->findChild<QWidget*>(QStringLiteral("标签1")); }

std::vector<QWidget*> covers() {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("screenCover")) found.push_back(w);
    return found;
}

// What one top-level window looks like at a moment of the break.
struct Seen {
    QRect geometry;
    bool shown = false;
    bool onTop = false;
};

Seen seen(const QWidget* w) {
    return {w->geometry(), w->isVisible(), w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
}

// The program with every monitor covered during a break, started at 0.
struct CoveredRun : ProgramRun {
    explicit CoveredRun(bool allScreens) {
        rt::testing::overrideSchedule(reminder::Schedule{.allScreens = allScreens});
        clickStartStop(0);
    }
    ~CoveredRun() { rt::testing::overrideSchedule(std::nullopt); }
};

}  // namespace

class BreakPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kPrimary);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens()[1]->geometry(), kLeft);
    }

    // The program's coordinates start at the primary monitor's corner: the
    // break asks for (0, 0) and the primary monitor's size, and gets exactly
    // that monitor, wherever it lies on the desktop.
    void theBreakCoversThePrimaryMonitorWithTheLabelInItsMiddle() {
        CoveredRun run(false);
        QRect window, label;
        rt::Rect reported;
        QPoint mainCentre;
        run.at(1 * hour + 1 * second, [&] {
            window = restHost()->geometry();
            label = QRect(restLabel()->mapToGlobal(QPoint(0, 0)), restLabel()->size());
            reported = {rt::readInt(rest::restWindow, rt::prop::left), rt::readInt(rest::restWindow, rt::prop::top),
                        rt::readInt(rest::restWindow, rt::prop::width),
                        rt::readInt(rest::restWindow, rt::prop::height)};
            mainCentre = mainHost()->frameGeometry().center();
        });
        run.run(1 * hour + 2 * second);
        QCOMPARE(window, kPrimary);
        QCOMPARE(reported, (rt::Rect{0, 0, kPrimary.width(), kPrimary.height()}));
        const QRect centred(kPrimary.left() + rest::centredOffset(kPrimary.width(), kLabel.width()),
                            kPrimary.top() + rest::centredOffset(kPrimary.height(), kLabel.height()), kLabel.width(),
                            kLabel.height());
        QCOMPARE(label, centred);
        // The main window, centred at its start, is on the primary monitor too.
        QVERIFY2(kPrimary.contains(mainCentre),
                 qPrintable(QStringLiteral("main window centred at %1, %2").arg(mainCentre.x()).arg(mainCentre.y())));
    }

    // Without a native request (offscreen has no X server) each window of
    // the break gets Qt's stay-on-top hint, keeps its place and stays shown
    // while the break lasts; the main window is not put on top.
    void withoutANativeRequestTheBreakStaysOnTopAndShown_data() {
        QTest::addColumn<bool>("allScreens");
        QTest::addRow("the break alone") << false;
        QTest::addRow("the break and a cover") << true;
    }

    void withoutANativeRequestTheBreakStaysOnTopAndShown() {
        QFETCH(bool, allScreens);
        CoveredRun run(allScreens);
        std::vector<std::vector<Seen>> moments;
        bool mainOnTop = true;
        for (Millis t : {1 * hour + 1, 1 * hour + 1 * second, 1 * hour + 4 * minute + 50 * second})
            run.at(t, [&] {
                std::vector<Seen> now{seen(restHost())};
                for (const QWidget* cover : covers()) now.push_back(seen(cover));
                moments.push_back(now);
                mainOnTop = mainHost()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            });
        run.run(1 * hour + 5 * minute);
        std::vector<QRect> placed{kPrimary};
        if (allScreens) placed.push_back(kLeft);
        QCOMPARE(moments.size(), 3u);
        for (const std::vector<Seen>& now : moments) {
            QCOMPARE(now.size(), placed.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                QCOMPARE(now[i].geometry, placed[i]);
                QVERIFY(now[i].shown);
                QVERIFY(now[i].onTop);
            }
        }
        QVERIFY(!mainOnTop);
    }
};

int main(int argc, char** argv) {
    return testing_screens::runOnScreens<BreakPlacementTest>(argc, argv, "break-placement-test",
                                                             {{"1-primary", kPrimary}, {"2-left", kLeft}},
                                                             [](const std::filesystem::path&) {});
}

#include "break_placement_test.moc"
