// A framed window's place through trips out of sight and back: minimised,
// hidden, or both, as the main window goes into the tray. While a window is
// out of sight Qt may report its frame's corner as the window's own; the
// window must come back where it was, however many trips it makes.
#include <QApplication>
#include <QtTest>
#include <string>
#include <vector>

#include "runtime.h"
#include "simulated_time.h"
#include "test_seams.h"

namespace {

constexpr rt::WindowId kFramed = 20;
constexpr rt::UnitRef framedWindow{kFramed, 0};
constexpr rt::Rect kDesign{100, 80, 219, 149};

std::vector<std::string> g_log;

const rt::FormDescription& framedForm() {
    static const rt::FormDescription form{
        .id = kFramed,
        .name = "framed",
        .window = {.design = kDesign, .border = rt::Border::fixed, .minimiseBox = true},
        .bindings = {{rt::event::positionChanged, +[] { g_log.push_back("position"); }},
                     {rt::event::sizeChanged, +[] { g_log.push_back("size"); }}},
    };
    return form;
}

QWidget* framedHost() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("framed")) return w;
    return nullptr;
}

rt::Rect rectOf(rt::UnitRef unit) {
    return {rt::readInt(unit, rt::prop::left), rt::readInt(unit, rt::prop::top), rt::readInt(unit, rt::prop::width),
            rt::readInt(unit, rt::prop::height)};
}

// Qt's report for a window out of sight: the frame's corner as the window's.
void reportFrameCornerAsWindow(QWidget* host) {
    const QRect client = host->geometry();
    const QPoint frameCorner = host->frameGeometry().topLeft();
    // With no frame known yet, one the size of a title bar stands in.
    host->setGeometry(
        QRect(frameCorner == client.topLeft() ? frameCorner - QPoint(1, 20) : frameCorner, client.size()));
    QCoreApplication::processEvents();
}

}  // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        rt::sim::enable();
        rt::initialise({&framedForm()});
    }

    void init() {
        rt::testing::reset();
        g_log.clear();
    }

    void tripsOutOfSightKeepThePlace_data() {
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("frameKnown");  // the first trip starts after the frame is known
        QTest::addRow("minimised and hidden, as into the tray") << true << true << true;
        QTest::addRow("minimised only") << true << false << true;
        QTest::addRow("hidden only") << false << true << true;
        QTest::addRow("into the tray before a frame is known") << true << true << false;
    }

    void tripsOutOfSightKeepThePlace() {
        QFETCH(bool, minimise);
        QFETCH(bool, hide);
        QFETCH(bool, frameKnown);
        rt::loadWindow(kFramed, std::nullopt, false);
        QWidget* host = framedHost();
        if (frameKnown) QCoreApplication::processEvents();
        const QRect placed = host->geometry();
        g_log.clear();
        for (int trip = 0; trip < 30; ++trip) {
            if (minimise) rt::writeInt(framedWindow, rt::prop::windowPosition, rt::position::minimised);
            if (hide) rt::writeBool(framedWindow, rt::prop::visible, false);
            QCoreApplication::processEvents();
            reportFrameCornerAsWindow(host);
            QCOMPARE(rectOf(framedWindow), kDesign);
            rt::writeBool(framedWindow, rt::prop::visible, true);
            rt::writeInt(framedWindow, rt::prop::windowPosition, rt::position::normal);
            QCoreApplication::processEvents();
            QCOMPARE(rectOf(framedWindow), kDesign);
        }
        QCOMPARE(host->geometry(), placed);
        QCOMPARE(host->frameGeometry().size(), QSize(kDesign.width, kDesign.height));
        // Each trip is heard as two position changes (minimised, normal), and the
        // size never changes.
        QVERIFY(std::find(g_log.begin(), g_log.end(), "size") == g_log.end());
    }

    void aMoveWhileOutOfSightIsWhereItComesBack() {
        rt::loadWindow(kFramed, std::nullopt, false);
        QCoreApplication::processEvents();
        rt::writeInt(framedWindow, rt::prop::windowPosition, rt::position::minimised);
        rt::writeBool(framedWindow, rt::prop::visible, false);
        QCoreApplication::processEvents();
        rt::move(framedWindow, 30, 40);
        reportFrameCornerAsWindow(framedHost());
        rt::writeBool(framedWindow, rt::prop::visible, true);
        rt::writeInt(framedWindow, rt::prop::windowPosition, rt::position::normal);
        QCoreApplication::processEvents();
        QCOMPARE(rectOf(framedWindow), (rt::Rect{30, 40, kDesign.width, kDesign.height}));
        QCOMPARE(framedHost()->frameGeometry().topLeft(), QPoint(30, 40));
    }

    void aMoveByTheWindowManagerOnScreenIsKept() {
        // Only what happens out of sight is ignored: a visible window that
        // the window manager (or the user) moves reports its new place.
        rt::loadWindow(kFramed, std::nullopt, false);
        QCoreApplication::processEvents();
        g_log.clear();
        QWidget* host = framedHost();
        host->move(host->pos() + QPoint(15, 25));
        QCoreApplication::processEvents();
        QCOMPARE(rectOf(framedWindow), (rt::Rect{kDesign.left + 15, kDesign.top + 25, kDesign.width, kDesign.height}));
        QCOMPARE(g_log, std::vector<std::string>{"position"});
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
