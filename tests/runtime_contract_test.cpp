// The runtime's contract on a small form of the test's own: moves and their
// events, timers, modal loads with their nested loop, deferred destroys.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QtTest>
#include <string>
#include <vector>

#include "runtime.h"
#include "simulated_time.h"
#include "test_seams.h"
#include "text_limits.h"

namespace {

constexpr rt::WindowId kPlain = 10;  // a window with a timer and a label
constexpr rt::WindowId kSnap = 11;   // snaps back to a fixed rectangle when moved
constexpr rt::WindowId kModal = 12;  // loaded as a dialog
// Number 0 is the window itself. Units count from 1 in the order they stand in plainForm(), so
// moving an entry there means renumbering here.
constexpr rt::UnitRef plainWindow{kPlain, 0};
constexpr rt::UnitRef plainTimer{kPlain, 1};
constexpr rt::UnitRef plainLabel{kPlain, 2};
constexpr rt::UnitRef plainEdit{kPlain, 3};
constexpr rt::UnitRef snapWindow{kSnap, 0};
// Both the design rectangle and the target of the snapping handler. Because they are equal, the
// position event of the load itself asks for a move that changes nothing.
constexpr rt::Rect kSnapRect{0, 0, 300, 200};

// The forms' handlers are plain function pointers and cannot capture, so they report through these
// globals. init() clears them, or one test's entries would show up in the next.
std::vector<std::string> g_log;
std::vector<rt::sim::Millis> g_ticks;
// Makes the plain window's tick handler destroy its own window; off unless a test sets it.
bool g_destroyOnTick = false;

void log(const std::string& what) { g_log.push_back(what); }

const rt::FormDescription& plainForm() {
    // Static, because the runtime is given the address once in initTestCase() and uses the form in
    // all the tests after it.
    static const rt::FormDescription form{
        .id = kPlain,
        .name = "plain",
        .window = {.design = {10, 20, 200, 100}, .border = rt::Border::none},
        .bindings = {{rt::event::creation, +[] { log("create"); }},
                     {rt::event::positionChanged, +[] { log("position"); }},
                     {rt::event::sizeChanged, +[] { log("size"); }},
                     {rt::event::beingDestroyed, +[] { log("destroyed"); }}},
        .units = {{.name = "timer",
                   .kind = rt::UnitKind::timer,
                   .bindings = {{rt::event::tick,
                                 +[] {
                                     // Simulated time, so a tick's moment can be compared exactly.
                                     g_ticks.push_back(rt::sim::now());
                                     if (g_destroyOnTick) {
                                         rt::destroy(kPlain);
                                         // Still there until this handler has returned.
                                         log(rt::isLoaded(kPlain) ? "tick:loaded" : "tick:gone");
                                     }
                                 }}}},
                  {.name = "label", .kind = rt::UnitKind::label, .rect = {5, 5, 50, 20}, .settings = {.text = "x"}},
                  {.name = "edit",
                   .kind = rt::UnitKind::editBox,
                   .rect = {5, 30, 80, 40},
                   .settings = {.text = "y", .multiLine = true}}},
    };
    return form;
}

const rt::FormDescription& snapForm() {
    static const rt::FormDescription form{
        .id = kSnap,
        .name = "snap",
        .window = {.design = kSnapRect, .border = rt::Border::none},
        .bindings = {{rt::event::positionChanged,
                      +[] {
                          log("position");
                          // This raises the position event again from inside its own handler. It
                          // ends because a move to the rectangle the window already has raises
                          // nothing.
                          rt::move(snapWindow, kSnapRect.left, kSnapRect.top, kSnapRect.width, kSnapRect.height);
                      }},
                     {rt::event::sizeChanged, +[] { log("size"); }}},
    };
    return form;
}

const rt::FormDescription& modalForm() {
    static const rt::FormDescription form{
        .id = kModal,
        .name = "modal",
        .window = {.design = {0, 0, 100, 100}, .border = rt::Border::none, .escapeCloses = true},
        .bindings = {{rt::event::creation, +[] { log("modal:create"); }}},
    };
    return form;
}

// Gives the rectangle as the runtime's properties report it. Where the widget's own place matters
// as well, a test reads that separately.
rt::Rect rectOf(rt::UnitRef unit) {
    return {rt::readInt(unit, rt::prop::left), rt::readInt(unit, rt::prop::top), rt::readInt(unit, rt::prop::width),
            rt::readInt(unit, rt::prop::height)};
}

// Finds a window's widget by the name in its form. The result is null when no top-level widget has
// that name, so callers need the window loaded or must check.
QWidget* hostOf(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

// The tray icons of the plain window, its children.
QList<QSystemTrayIcon*> plainTrayIcons() {
    QWidget* host = hostOf("plain");
    return host ? host->findChildren<QSystemTrayIcon*>() : QList<QSystemTrayIcon*>();
}

// Runs the message loop with the given steps at times relative to now,
// ending with a quit request at `end`.
void runSteps(std::vector<std::pair<rt::sim::Millis, std::function<void()>>> steps, rt::sim::Millis end) {
    // Times are taken relative to the present moment, so the tests hold wherever the simulated
    // clock stands when they begin.
    const rt::sim::Millis t0 = rt::sim::now();
    for (auto& [t, step] : steps) rt::sim::at(t0 + t, step);
    // With a window still loaded the loop would not end by itself; this request is what bounds the
    // run.
    rt::sim::endAt(t0 + end);
    rt::runMessageLoop();
}

}  // namespace

// Lets rt::Rect be stored in a test data column and fetched from it.
Q_DECLARE_METATYPE(rt::Rect)
using QPairIntInt = QPair<int, int>;

// The tests share one process and one initialised runtime. Each starts from init() with no window
// loaded, loads what it needs, and drives it directly or with steps in simulated time.
class RuntimeContractTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Simulated time is switched on before the runtime receives its
    // forms, and windows can be loaded only by the numbers registered here.
    void initTestCase() {
        rt::sim::enable();
        rt::initialise({&plainForm(), &snapForm(), &modalForm()});
    }

    // Qt Test calls this before each test and again before each data row, so rows do not see each
    // other's windows, ticks or log.
    void init() {
        rt::testing::reset();
        g_log.clear();
        g_ticks.clear();
        g_destroyOnTick = false;
    }

    // The load raises position and size once each although nothing has moved, after the creation
    // handler has run. Tests interested in later moves therefore clear the log after loading.
    void loadRaisesCreationThenPositionThenSize() {
        QVERIFY(rt::loadWindow(kPlain, std::nullopt, false));
        QCOMPARE(g_log, (std::vector<std::string>{"create", "position", "size"}));
        QCOMPARE(rectOf(plainWindow), (rt::Rect{10, 20, 200, 100}));
        QVERIFY(hostOf("plain")->isVisible());
    }

    void moveRaisesOnlyWhatChanged_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");  // -1: omitted
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<rt::Rect>("after");
        // The window already has this rectangle from its design, so writing it again must raise
        // nothing.
        QTest::addRow("unchanged") << 10 << 20 << 200 << 100 << QStringList{} << rt::Rect{10, 20, 200, 100};
        QTest::addRow("position only") << 30 << 40 << -1 << -1 << QStringList{"position"} << rt::Rect{30, 40, 200, 100};
        QTest::addRow("size only") << 10 << 20 << 250 << 150 << QStringList{"size"} << rt::Rect{10, 20, 250, 150};
        QTest::addRow("both, position first")
            << 0 << 0 << 640 << 480 << QStringList{"position", "size"} << rt::Rect{0, 0, 640, 480};
        // The height of 100 survives because an omitted argument means unchanged, not zero.
        QTest::addRow("height omitted keeps it")
            << 10 << 20 << 300 << -1 << QStringList{"size"} << rt::Rect{10, 20, 300, 100};
    }

    void moveRaisesOnlyWhatChanged() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, events);
        QFETCH(rt::Rect, after);
        rt::loadWindow(kPlain, std::nullopt, false);
        g_log.clear();
        // The -1 of the data table becomes an absent argument here; the runtime never sees it.
        rt::move(plainWindow, left, top, width < 0 ? std::nullopt : std::optional(width),
                 height < 0 ? std::nullopt : std::optional(height));
        QStringList seen;
        for (const auto& e : g_log) seen << QString::fromStdString(e);
        QCOMPARE(seen, events);
        QCOMPARE(rectOf(plainWindow), after);
        // Qt's own notice of the same change, once processed, raises nothing more.
        QCoreApplication::processEvents();
        // Had the runtime not recognised the change as its own, Qt's move and resize events would
        // have logged it a second time.
        QCOMPARE(static_cast<int>(g_log.size()), events.size());
    }

    void moveOfAUnitUsesClientCoordinatesAndKeepsSize() {
        rt::loadWindow(kPlain, std::nullopt, false);
        g_log.clear();
        rt::move(plainLabel, 40, 30);
        // The label lands at (40, 30) inside the window, whose own place at (10, 20) plays no
        // part. The handlers for position and size belong to the window, so moving a unit logs
        // nothing.
        QCOMPARE(rectOf(plainLabel), (rt::Rect{40, 30, 50, 20}));
        QVERIFY(g_log.empty());
    }

    void snappingBackStopsAfterOneLevel() {
        rt::loadWindow(kSnap, std::nullopt, false);
        g_log.clear();
        rt::move(snapWindow, 50, 60, 400, 300);
        // The first event moves the window back; the nested events find it
        // moved; the move to the same rectangle raises nothing.
        QCOMPARE(g_log, (std::vector<std::string>{"position", "position", "size", "size"}));
        QCOMPARE(rectOf(snapWindow), kSnapRect);
    }

    void aMoveFromOutsideRaisesTheSameEventsOnce() {
        rt::loadWindow(kSnap, std::nullopt, false);
        // Lets the window system events left over from the load pass first, so they cannot be
        // logged as part of the move below.
        QCoreApplication::processEvents();
        g_log.clear();
        // As a window manager would: the widget moves without the runtime.
        hostOf("snap")->move(70, 80);
        QCoreApplication::processEvents();
        // One entry for the outside move and one for the handler's move back to (0, 0). The size
        // never changed, so no size event appears, and Qt's notice of the move back adds nothing.
        QCOMPARE(g_log, (std::vector<std::string>{"position", "position"}));
        QCOMPARE(rectOf(snapWindow), kSnapRect);
        // The runtime's record could be right while the widget stayed at (70, 80), so the widget
        // is checked as well.
        QCOMPARE(hostOf("snap")->pos(), QPoint(0, 0));
    }

    void timerSemantics_data() {
        QTest::addColumn<QList<QPairIntInt>>("writes");  // (time, interval)
        QTest::addColumn<QList<int>>("ticks");
        QTest::addRow("periodic from the write") << QList<QPairIntInt>{{0, 1000}} << QList<int>{1000, 2000, 3000};
        // The write at 1500 would move the next tick to 2500 if it restarted the count; the tick
        // stays at 2000.
        QTest::addRow("same interval changes nothing")
            << QList<QPairIntInt>{{0, 1000}, {1500, 1000}} << QList<int>{1000, 2000, 3000};
        // Counting starts anew at 1500: 1500 + 700 = 2200, then 2900. The next would be at 3600,
        // after the end of the run.
        QTest::addRow("another interval restarts the count")
            << QList<QPairIntInt>{{0, 1000}, {1500, 700}} << QList<int>{1000, 2200, 2900};
        QTest::addRow("zero stops") << QList<QPairIntInt>{{0, 1000}, {2500, 0}} << QList<int>{1000, 2000};
        // The stop at 1200 discards the 200 ms already counted, so the first tick after the
        // restart is at 1300 + 1000 = 2300.
        QTest::addRow("restart after a stop")
            << QList<QPairIntInt>{{0, 1000}, {1200, 0}, {1300, 1000}} << QList<int>{1000, 2300};
    }

    void timerSemantics() {
        // QFETCH is a macro, and the comma in QPair<int, int> would split its arguments; the alias
        // avoids that.
        QFETCH(QList<QPairIntInt>, writes);
        QFETCH(QList<int>, ticks);
        rt::loadWindow(kPlain, std::nullopt, false);
        const rt::sim::Millis t0 = rt::sim::now();
        std::vector<std::pair<rt::sim::Millis, std::function<void()>>> steps;
        for (auto [t, interval] : writes)
            steps.emplace_back(t, [interval] { rt::writeInt(plainTimer, rt::prop::timerInterval, interval); });
        // Ends 100 ms after the last tick expected at 3000, and before a tick at 3300 that the
        // restarted timer would still give.
        runSteps(std::move(steps), 3100);
        QList<int> seen;
        // Ticks are recorded in absolute simulated time, the table counts from the start of the
        // run.
        for (auto t : g_ticks) seen << static_cast<int>(t - t0);
        QCOMPARE(seen, ticks);
    }

    // The handler asks for the destruction of the window whose timer is calling it. The window
    // must outlive that call and be gone afterwards.
    void destroyTakesEffectAfterTheHandlerAndStopsTicks() {
        rt::loadWindow(kPlain, std::nullopt, false);
        g_destroyOnTick = true;
        rt::writeInt(plainTimer, rt::prop::timerInterval, 100);
        runSteps({}, 1000);
        // An interval of 100 ms leaves room for further ticks in the 1000 ms run; one tick shows
        // that the timer stopped with its window.
        QCOMPARE(g_ticks.size(), std::size_t{1});
        // The destroyed entry is the last one, so it comes after the handler's own tick:loaded.
        QCOMPARE(g_log.back(), std::string("destroyed"));
        QVERIFY(std::find(g_log.begin(), g_log.end(), "tick:loaded") != g_log.end());
        QVERIFY(!rt::isLoaded(kPlain));
        // A timer left armed would keep firing for a window that no longer exists.
        QCOMPARE(rt::sim::armedTimers(), 0);
    }

    void messageLoopEndsWhenTheLastWindowGoes() {
        rt::runMessageLoop();  // nothing loaded: returns at once
        rt::loadWindow(kPlain, std::nullopt, false);
        const rt::sim::Millis t0 = rt::sim::now();
        rt::sim::at(t0 + 500, [] { rt::destroy(kPlain); });
        // A marker that must not run: if the loop went on after the last window, the clock would
        // reach 10 s and this entry would end the log.
        rt::sim::at(t0 + 10'000, [] { log("still running"); });
        rt::runMessageLoop();
        // The clock stops at the moment of the destroy, so the loop returned without waiting for
        // the step still scheduled.
        QCOMPARE(rt::sim::now(), t0 + 500);
        QCOMPARE(g_log.back(), std::string("destroyed"));
    }

    void modalLoadDisablesOthersAndGivesTheirStateBack_data() {
        QTest::addColumn<bool>("disabledBefore");
        QTest::addRow("enabled stays enabled") << false;
        QTest::addRow("disabled stays disabled") << true;
    }

    void modalLoadDisablesOthersAndGivesTheirStateBack() {
        QFETCH(bool, disabledBefore);
        rt::loadWindow(kPlain, std::nullopt, false);
        rt::writeBool(plainWindow, rt::prop::disabled, disabledBefore);
        bool disabledDuring = false;
        bool returned = false;
        const rt::sim::Millis t0 = rt::sim::now();
        // The inner step has to be scheduled before the modal load, because that call runs a
        // nested loop and returns only once the dialog has gone. Scheduled after it, the destroy
        // would never come in time.
        rt::sim::at(t0 + 100, [&] {
            rt::sim::at(rt::sim::now() + 300, [&] {
                disabledDuring = rt::readBool(plainWindow, rt::prop::disabled);
                rt::destroy(kModal);
            });
            returned = rt::loadWindow(kModal, std::nullopt, true);
            // Logged right after the return, to show that the dialog is already unloaded when its
            // caller continues.
            log(rt::isLoaded(kModal) ? "returned:loaded" : "returned:gone");
        });
        // The plain window stays loaded after the dialog closes, so the outer loop needs this
        // request to end.
        rt::sim::endAt(t0 + 1000);
        rt::runMessageLoop();
        QVERIFY(returned);
        QVERIFY(disabledDuring);
        // The state from before the dialog must come back, so a window that was already disabled
        // is not enabled by the dialog's closing.
        QCOMPARE(rt::readBool(plainWindow, rt::prop::disabled), disabledBefore);
        QCOMPARE(g_log.back(), std::string("returned:gone"));
    }

    void loadingALoadedWindowReturnsAtOnce() {
        const rt::sim::Millis t0 = rt::sim::now();
        int nestedReturns = 0;
        rt::loadWindow(kPlain, std::nullopt, false);
        // This call stays in its nested loop until 300 ms, so the steps at 200 and 300 ms run
        // inside it.
        rt::sim::at(t0 + 100, [&] { rt::loadWindow(kModal, std::nullopt, true); });
        rt::sim::at(t0 + 200, [&] {
            // Inside the first load's nested loop: no second window, no second loop.
            if (rt::loadWindow(kModal, std::nullopt, true)) ++nestedReturns;
        });
        rt::sim::at(t0 + 300, [] { rt::destroy(kModal); });
        rt::sim::endAt(t0 + 1000);
        rt::runMessageLoop();
        // The second load reports success for the window already there, and the single creation
        // entry shows that no other dialog was made.
        QCOMPARE(nestedReturns, 1);
        QCOMPARE(std::count(g_log.begin(), g_log.end(), "modal:create"), 1);
    }

    // Modifiers travel as int and are cast back where the key is sent. The auto-repeated rows
    // stand for a key held down, which must not close a dialog even without a modifier.
    void escapeClosesOnlyAloneAndNotRepeated_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("closes");
        QTest::addRow("plain") << int(Qt::NoModifier) << false << true;
        QTest::addRow("shift") << int(Qt::ShiftModifier) << false << false;
        QTest::addRow("ctrl") << int(Qt::ControlModifier) << false << false;
        QTest::addRow("alt") << int(Qt::AltModifier) << false << false;
        QTest::addRow("super (meta)") << int(Qt::MetaModifier) << false << false;
        QTest::addRow("altgr (group switch)") << int(Qt::GroupSwitchModifier) << false << false;
        QTest::addRow("ctrl+shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false;
        QTest::addRow("plain, auto-repeated") << int(Qt::NoModifier) << true << false;
        QTest::addRow("super, auto-repeated") << int(Qt::MetaModifier) << true << false;
    }

    void escapeClosesOnlyAloneAndNotRepeated() {
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(bool, closes);
        rt::loadWindow(kPlain, std::nullopt, false);
        const rt::sim::Millis t0 = rt::sim::now();
        rt::sim::at(t0 + 100, [&] {
            // Placed before the modal load below, which blocks this step; the key then arrives
            // while the dialog's nested loop is running.
            rt::sim::at(rt::sim::now() + 100, [&] {
                // Delivered as the window system delivers a key: shortcut
                // override first, then the press, to the focused widget.
                QTest::simulateEvent(hostOf("modal"), true, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers), QString(),
                                     autoRepeat);
                QTest::simulateEvent(hostOf("modal"), false, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers),
                                     QString(), autoRepeat);
            });
            rt::loadWindow(kModal, std::nullopt, true);
        });
        rt::sim::endAt(t0 + 1000);
        rt::runMessageLoop();
        // Holds for both outcomes. After an accepted Escape the plain window keeps the outer loop
        // going, and after a refused one the quit request has to end the nested loop as well as
        // the outer one.
        QCOMPARE(rt::sim::now(), t0 + 1000);
        // A closed dialog leaves the quit request at the end as the one that ended the run.
        QCOMPARE(rt::isLoaded(kModal), !closes);
    }

    void alwaysOnTopWithoutANativeRequest_data() {
        QTest::addColumn<bool>("shownFirst");
        QTest::addRow("asked before it is shown") << false;
        QTest::addRow("asked while it is shown") << true;
    }

    void alwaysOnTopWithoutANativeRequest() {
        // Qt's offscreen platform has no native request: Qt's own hint stands
        // in, and the window keeps its place, its size and its visibility.
        QFETCH(bool, shownFirst);
        rt::loadWindow(kPlain, std::nullopt, false);
        QWidget* host = hostOf("plain");
        // Hidden through the widget itself, so the request meets a window that is loaded but not
        // visible.
        if (!shownFirst) host->hide();
        const QRect placed = host->geometry();
        g_log.clear();
        rt::placeAlwaysOnTop(rt::windowHandle(plainWindow));
        QCoreApplication::processEvents();
        QVERIFY(host->windowFlags() & Qt::WindowStaysOnTopHint);
        // Changing window flags in Qt hides a visible widget, so a shown window has to be shown
        // again, while one that was hidden must not appear.
        QCOMPARE(host->isVisible(), shownFirst);
        QCOMPARE(host->geometry(), placed);
        QCOMPARE(rectOf(plainWindow), (rt::Rect{10, 20, 200, 100}));
        // A handle of no loaded window changes nothing.
        rt::placeAlwaysOnTop(rt::windowHandle(plainWindow) + 1);
        QCoreApplication::processEvents();
        QCOMPARE(host->isVisible(), shownFirst);
    }

    void windowProperties() {
        rt::loadWindow(kPlain, std::nullopt, false);
        rt::writeText(plainWindow, rt::prop::windowTitle, "标题 title");
        QCOMPARE(rt::readText(plainWindow, rt::prop::windowTitle), std::string("标题 title"));
        QCOMPARE(rt::readInt(plainWindow, rt::prop::windowPosition), rt::position::normal);
        // Minimised through Qt and not through the runtime: reading the property must reflect the
        // widget's present state, not the last value written.
        hostOf("plain")->showMinimized();
        QCOMPARE(rt::readInt(plainWindow, rt::prop::windowPosition), rt::position::minimised);
        rt::writeInt(plainWindow, rt::prop::windowPosition, rt::position::normal);
        QCOMPARE(rt::readInt(plainWindow, rt::prop::windowPosition), rt::position::normal);
        rt::writeText(plainLabel, rt::prop::labelCaption, "a\r\nb");
        QCOMPARE(rt::readText(plainLabel, rt::prop::labelCaption), std::string("a\r\nb"));
        QCOMPARE(rt::readText(plainEdit, rt::prop::editText), std::string("y"));
        rt::writeText(plainEdit, rt::prop::editText, "第一行\r\nsecond");
        QCOMPARE(rt::readText(plainEdit, rt::prop::editText), std::string("第一行\r\nsecond"));
        // The widget holds a bare LF between lines while the property gives CR LF, so the
        // conversion happens both on writing and on reading.
        QCOMPARE(hostOf("plain")->findChild<QPlainTextEdit*>("edit")->toPlainText(), QString("第一行\nsecond"));
    }

    void tipCutNeverSplitsACharacter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::addRow("short enough") << "PauzioV0.1" << 62 << "PauzioV0.1";
        QTest::addRow("ascii cut") << "abcdef" << 4 << "abcd";
        // The limit counts UTF-8 bytes. After the two letters the next character takes bytes 3 to
        // 5, so a limit of 4 falls inside it and all of it is dropped.
        QTest::addRow("limit inside a character") << "ab时间" << 4 << "ab";
        // Bytes 1 to 5 hold both letters and one whole three-byte character, which stays.
        QTest::addRow("limit at a boundary") << "ab时间" << 5 << "ab时";
        // One byte for the letter and four for the character make 5, so with a limit of 4 just the
        // letter fits.
        QTest::addRow("four-byte character") << "a😀b" << 4 << "a";
    }

    void tipCutNeverSplitsACharacter() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(rt::cutToBytes(text.toStdString(), static_cast<std::size_t>(limit))), expected);
    }

    void oneTrayIconPerWindowRemovedWithBothOmitted() {
        rt::loadWindow(kPlain, std::nullopt, false);
        // Fixes the answer to whether a tray is available, so the return values below do not
        // depend on the desktop running the test.
        rt::testing::overrideTrayAvailable(true);
        QVERIFY(rt::trayIcon(kPlain, std::nullopt, "first tip"));
        // The second call must change the tip of the icon already there, not add another one.
        QVERIFY(rt::trayIcon(kPlain, std::nullopt, "second tip"));
        QCOMPARE(plainTrayIcons().size(), 1);
        QCOMPARE(plainTrayIcons()[0]->toolTip(), QString("second tip"));
        // Leaving out both picture and tip means remove, and the call then returns false because
        // no icon is left.
        QVERIFY(!rt::trayIcon(kPlain, std::nullopt, std::nullopt));
        QCOMPARE(plainTrayIcons().size(), 0);
        // QPointer turns null when the object is deleted, so it can be tested after the window has
        // gone, when a plain pointer would dangle.
        QPointer<QSystemTrayIcon> icon;
        rt::trayIcon(kPlain, std::nullopt, "again");
        // value(0) gives null for an empty list, which the next check reports, where indexing
        // would fail.
        icon = plainTrayIcons().value(0);
        QVERIFY(icon);
        rt::destroy(kPlain);
        QCoreApplication::processEvents();
        QVERIFY(!icon);  // went with its window
        // Takes the forced answer away again.
        rt::testing::overrideTrayAvailable(std::nullopt);
    }

    void theTipReachesTheIconCutTo62Bytes_data() {
        QTest::addColumn<QByteArray>("tip");
        QTest::addColumn<QString>("shown");
        const QByteArray a59(59, 'a'), a60(60, 'a'), a62(62, 'a'), a30(30, 'a');
        QTest::addRow("short, CR LF as line breaks") << QByteArray("Pauzio\r\nhere") << "Pauzio\nhere";
        QTest::addRow("62 bytes kept whole") << a62 << QString(a62);
        QTest::addRow("63 bytes cut to 62") << a62 + "b" << QString(a62);
        // 60 letters and a three-byte character need 63 bytes, one too many, so the cut falls back
        // to 60.
        QTest::addRow("a character across byte 62 goes whole") << a60 + "时间" << QString(a60);
        // 59 + 3 = 62 fits exactly; the second character goes.
        QTest::addRow("a character ending at byte 62 stays") << a59 + "时间" << QString(a59) + "时";
        QTest::addRow("a four-byte character across the cut goes whole") << a60 + "😀" << QString(a60);
        // 30 + 2 + 30 = 62, so the cut falls just before the third run of letters. Were the line
        // break counted after its conversion to one LF, one more letter would stay.
        QTest::addRow("CR LF counts two bytes") << a30 + "\r\n" + a30 + a30 << QString(a30) + "\n" + QString(a30);
    }

    void theTipReachesTheIconCutTo62Bytes() {
        QFETCH(QByteArray, tip);
        QFETCH(QString, shown);
        rt::loadWindow(kPlain, std::nullopt, false);
        // The length is passed along with the pointer, so the view covers the whole byte array
        // without looking for a terminator.
        rt::trayIcon(kPlain, std::nullopt, std::string_view(tip.constData(), static_cast<std::size_t>(tip.size())));
        const QList<QSystemTrayIcon*> icons = plainTrayIcons();
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0]->toolTip(), shown);
        // Measured in UTF-8 bytes, not in QString's UTF-16 units, which would count a three-byte
        // character as one.
        QVERIFY(icons[0]->toolTip().toUtf8().size() <= 62);
    }

    void integerDivisionTruncatesAndTheRemainderFollowsTheDividend_data() {
        QTest::addColumn<double>("dividend");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<double>("quotient");
        QTest::addColumn<double>("remainder");
        // 300 s hold no whole hour, so the full 300 remain.
        QTest::addRow("the countdown's hours") << 300.0 << 3600.0 << 0.0 << 300.0;
        QTest::addRow("the countdown's minutes") << 300.0 << 60.0 << 5.0 << 0.0;
        QTest::addRow("positive") << 7.0 << 2.0 << 3.0 << 1.0;
        // -7 / 2 = -3.5 is cut to -3, and -7 - 2 * -3 leaves -1. Rounding down would give -4 and 1
        // instead.
        QTest::addRow("negative dividend") << -7.0 << 2.0 << -3.0 << -1.0;
        // The remainder stays positive with the dividend: 7 - (-2 * -3) = 1.
        QTest::addRow("negative divisor") << 7.0 << -2.0 << -3.0 << 1.0;
        QTest::addRow("both negative") << -7.0 << -2.0 << 3.0 << -1.0;
        // The operands need not be whole: 7.5 / 2 = 3.75 is cut to 3, and 7.5 - 6 leaves 1.5.
        QTest::addRow("fractions") << 7.5 << 2.0 << 3.0 << 1.5;
    }

    void integerDivisionTruncatesAndTheRemainderFollowsTheDividend() {
        QFETCH(double, dividend);
        QFETCH(double, divisor);
        QFETCH(double, quotient);
        QFETCH(double, remainder);
        QCOMPARE(rt::divide(dividend, divisor), quotient);
        QCOMPARE(rt::remainder(dividend, divisor), remainder);
    }
};

QTEST_MAIN(RuntimeContractTest)
#include "runtime_contract_test.moc"
