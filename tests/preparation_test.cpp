// A window that a timer's tick loads is built ahead of each tick:
// the program sees the same events at the same moments as without it, and
// a preparation that no tick takes is thrown away.
#include <QApplication>
#include <QtTest>
#include <string>
#include <vector>

#include "runtime.h"
#include "simulated_time.h"
#include "test_seams.h"

using rt::sim::Millis;
using rt::sim::second;

namespace {

constexpr rt::WindowId kOwner = 20;
constexpr rt::WindowId kTarget = 21;
// Unit 1 is the timer, the only unit in ownerForm().
constexpr rt::UnitRef ownerTimer{kOwner, 1};
constexpr Millis kInterval = 10 * second;

// The log and the two switches are globals because the forms' handlers are plain function
// pointers, made by the + before each lambda, and such lambdas cannot capture anything.
std::vector<std::string> g_log;
bool g_loadOnTick = true;
bool g_modal = false;

// Stamps the entry with the absolute simulated time, as in "10000 tick". The tests add their own
// starting time when they build what they expect.
void log(const char* what) { g_log.push_back(std::to_string(rt::sim::now()) + " " + what); }

// The description is a function-local static, so the address handed to rt::initialise() stays good
// for the whole process.
const rt::FormDescription& ownerForm() {
    static const rt::FormDescription form{
        .id = kOwner,
        .name = "owner",
        .window = {.design = {0, 0, 200, 100}, .border = rt::Border::none},
        .units = {{.name = "hourly",
                   .kind = rt::UnitKind::timer,
                   .settings = {.loads = kTarget},
                   .bindings = {{rt::event::tick,
                                 +[] {
                                     log("tick");
                                     // With g_loadOnTick off the tick breaks the promise made by
                                     // `.loads` in the form's settings; that is how a test gets a
                                     // prepared window nobody takes.
                                     if (g_loadOnTick) rt::loadWindow(kTarget, std::nullopt, g_modal);
                                 }}}}},
    };
    return form;
}

// Its handlers write to the log, so a preparation that ran one of them early would show up as an
// entry at the wrong moment.
const rt::FormDescription& targetForm() {
    static const rt::FormDescription form{
        .id = kTarget,
        .name = "target",
        .window = {.design = {10, 10, 300, 200}, .border = rt::Border::none},
        .bindings = {{rt::event::creation, +[] { log("create"); }},
                     {rt::event::positionChanged, +[] { log("position"); }},
                     {rt::event::sizeChanged, +[] { log("size"); }},
                     {rt::event::beingDestroyed, +[] { log("destroyed"); }}},
        .units = {{.name = "label", .kind = rt::UnitKind::label, .rect = {5, 5, 100, 20}, .settings = {.text = "x"}}},
    };
    return form;
}

// The target's widget, shown or not: a prepared window has one too.
QWidget* targetHost() {
    // Qt lists hidden top-level widgets as well, which is what lets a prepared window be found
    // before it is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("target")) return w;
    return nullptr;
}

// Starts the owner's timer at 0 and closes each loaded target a second
// after its tick; runs until `end`, calling `probe` at the given moments.
void run(Millis end, std::vector<std::pair<Millis, std::function<void()>>> steps = {}) {
    // Moments are counted from here, so a run does not depend on the clock standing at 0.
    const Millis t0 = rt::sim::now();
    rt::loadWindow(kOwner, std::nullopt, false);
    // A non-zero interval sets the timer going, so the first tick falls ten seconds after t0.
    // Writing 0 stops it again.
    rt::writeInt(ownerTimer, rt::prop::timerInterval, static_cast<int>(kInterval));
    // Lays down one closing per tick before `end`. With an end of 25 seconds the ticks at 10 and
    // 20 are closed at 11 and 21.
    for (Millis tick = kInterval; tick < end; tick += kInterval)
        rt::sim::at(t0 + tick + second, [] {
            // A tick may have loaded nothing, so the window is destroyed only if it is there.
            if (rt::isLoaded(kTarget)) rt::destroy(kTarget);
        });
    for (auto& [t, step] : steps) rt::sim::at(t0 + t, step);
    // The end must be set before the loop starts, since runMessageLoop() returns only when the run
    // is over.
    rt::sim::endAt(t0 + end);
    rt::runMessageLoop();
}

// The four entries carry one and the same time: building ahead must not move creation, position or
// size away from the tick.
std::vector<std::string> eventsOfOneTick(Millis t) {
    const std::string at = std::to_string(t) + " ";
    return {at + "tick", at + "create", at + "position", at + "size"};
}

}  // namespace

class PreparationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        rt::sim::enable();
        rt::initialise({&ownerForm(), &targetForm()});
    }

    // Runs before each data row, so a switch changed by one row, such as g_loadOnTick in "the tick
    // loads nothing", does not reach the next.
    void init() {
        rt::testing::reset();
        g_log.clear();
        g_loadOnTick = true;
        g_modal = false;
    }

    void everyTickSeesTheSameEventsAtTheSameMoment_data() {
        QTest::addColumn<bool>("modal");
        QTest::addRow("loaded as a window") << false;
        QTest::addRow("loaded as a dialog") << true;
    }

    void everyTickSeesTheSameEventsAtTheSameMoment() {
        QFETCH(bool, modal);
        g_modal = modal;
        const Millis t0 = rt::sim::now();
        std::vector<bool> builtAhead;
        // Built ahead means that the widget exists but is not visible. The probes come 100 ms
        // before a tick, when the previous target has long been closed, so what they find is a new
        // one.
        auto probe = [&builtAhead] { builtAhead.push_back(targetHost() && !targetHost()->isVisible()); };
        // Five seconds past the third tick leave room for its closing, one second after it.
        run(3 * kInterval + 5 * second,
            {{kInterval - 100, probe}, {2 * kInterval - 100, probe}, {3 * kInterval - 100, probe}});
        std::vector<std::string> expected;
        for (int i = 1; i <= 3; ++i) {
            const auto tick = eventsOfOneTick(t0 + i * kInterval);
            expected.insert(expected.end(), tick.begin(), tick.end());
            // One visit is the four entries at its tick and this one a second later: 10000 and
            // 11000 for the first, counted from t0.
            expected.push_back(std::to_string(t0 + i * kInterval + second) + " destroyed");
        }
        QCOMPARE(g_log, expected);
        // The form says what the tick loads: every tick, the first one
        // too, finds the window built, hidden.
        QCOMPARE(builtAhead, (std::vector<bool>{true, true, true}));
    }

    void aPreparationNoTickTakesIsThrownAway_data() {
        QTest::addColumn<QString>("how");
        QTest::addRow("the timer is stopped") << "stop";
        QTest::addRow("its window is destroyed") << "destroy";
        QTest::addRow("the tick loads nothing") << "no load";
    }

    void aPreparationNoTickTakesIsThrownAway() {
        QFETCH(QString, how);
        const Millis t0 = rt::sim::now();
        // leftAfter starts as true so that a probe that never ran cannot pass for a window that
        // was cleared away.
        bool builtBefore = false, leftAfter = true;
        auto change = [how] {
            if (how == "stop")
                rt::writeInt(ownerTimer, rt::prop::timerInterval, 0);
            else if (how == "destroy")
                rt::destroy(kOwner);
            else
                g_loadOnTick = false;
        };
        // In seconds from the start: the second preparation is seen at 19.5, the change comes at
        // 19.6, the tick would fall at 20, and the last probe looks at 20.1.
        run(2 * kInterval + 5 * second,
            {{2 * kInterval - 500, [&builtBefore] { builtBefore = targetHost() != nullptr; }},
             {2 * kInterval - 400, change},
             {2 * kInterval + 100, [&leftAfter] { leftAfter = targetHost() != nullptr; }}});
        QVERIFY(builtBefore);
        // Once the owner is gone the loop has ended before the probe.
        QVERIFY(!leftAfter || how == "destroy");
        // Looks again after the loop, which also covers the destroyed owner, whose last probe does
        // not run.
        QVERIFY(!targetHost());
        // Nothing of the target after its first visit.
        const std::string last = how == "no load" ? std::to_string(t0 + 2 * kInterval) + " tick"
                                                  : std::to_string(t0 + kInterval + second) + " destroyed";
        // Throwing a prepared window away must not run its "destroyed" handler. The log ends with
        // the second tick if that tick loads nothing, and otherwise with the closing of the first
        // visit.
        QCOMPARE(g_log.back(), last);
        // Stopping the timer must leave no timer behind, neither the tick's own nor one set for
        // the preparation.
        if (how == "stop") QCOMPARE(rt::sim::armedTimers(), 0);
    }

    // The machine busy from 5 s on, for this long: a tick that could not
    // come in time comes once, late, and the ones it covered are dropped;
    // the later ones keep the grid of the arming.
    void aBusyMachineDropsTheTicksItMissed_data() {
        QTest::addColumn<Millis>("busy");
        QTest::addColumn<QList<Millis>>("ticks");
        QTest::addRow("half an interval: in time") << Millis(5 * second) << QList<Millis>{10'000, 20'000, 30'000};
        QTest::addRow("one and a half: one late, none dropped")
            << Millis(15'500) << QList<Millis>{20'500, 30'000, 40'000};
        QTest::addRow("two and a half: one late, one dropped")
            << Millis(25'500) << QList<Millis>{30'500, 40'000, 50'000};
        QTest::addRow("four and a half: one late, three dropped")
            << Millis(45'500) << QList<Millis>{50'500, 60'000, 70'000};
    }

    void aBusyMachineDropsTheTicksItMissed() {
        QFETCH(Millis, busy);
        QFETCH(QList<Millis>, ticks);
        const Millis t0 = rt::sim::now();
        // One step that costs `busy`: the cost is put back before anything
        // else runs.
        const auto beBusy = [busy] {
            rt::sim::setWorkCost(busy);
            rt::sim::at(rt::sim::now(), [] { rt::sim::setWorkCost(0); });
        };
        run(ticks.back() + second, {{5 * second, beBusy}});
        QList<Millis> ticked;
        for (const std::string& entry : g_log)
            if (entry.ends_with(" tick")) ticked << std::stoll(entry) - t0;
        QCOMPARE(ticked, ticks);
    }
};

// The windows are real widgets, so this test needs a full application object.
QTEST_MAIN(PreparationTest)
#include "preparation_test.moc"
