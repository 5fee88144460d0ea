// The stay-in-front watch's decisions on a desktop of two monitors side by
// side, the primary one on the right with the break over it: when a break
// goes back on top, when it takes the keyboard back (only under xfwm4, and
// only from where nobody could see it), and what covers it.
#include "platform/x11/stay_in_front.h"

#include <QtTest>

using namespace rt::detail::platform::x11;

namespace {

const Box kScreen{0, 0, 3840, 1080};
const Box kFreeMonitor{0, 0, 1920, 1080};
const Box kBreak{1920, 0, 1920, 1080};

// Where the keyboard is when the watch looks.
enum class FocusAt {
    nothing,
    theBreak,
    aCover,                // the cover over the left monitor
    aWindowUnderTheBreak,  // managed, its centre on the primary monitor
    aWindowOnTheFreeMonitor,
    aWindowUnderACover,  // on the left monitor, with a cover over it
    aPopupOverTheBreak,  // override-redirect: a menu, a screen locker
    aWindowOffTheScreen,
    aWindowNotShown,
};

Focus focusAt(FocusAt at) {
    Focus focus;
    focus.screen = kScreen;
    focus.band = {kBreak};
    focus.viewable = true;
    switch (at) {
        case FocusAt::nothing:
            focus.in = Focus::In::nothing;
            break;
        case FocusAt::theBreak:
            focus.in = Focus::In::keeper;
            break;
        case FocusAt::aCover:
            focus.in = Focus::In::band;
            break;
        case FocusAt::aWindowUnderTheBreak:
            focus.box = {2200, 200, 800, 600};
            break;
        case FocusAt::aWindowOnTheFreeMonitor:
            focus.box = {200, 200, 800, 600};
            break;
        case FocusAt::aWindowUnderACover:
            focus.box = {200, 200, 800, 600};
            focus.band.push_back(kFreeMonitor);
            break;
        case FocusAt::aPopupOverTheBreak:
            focus.box = {2500, 300, 200, 300};
            focus.overrideRedirect = true;
            break;
        case FocusAt::aWindowOffTheScreen:
            focus.box = {4000, 200, 800, 600};
            break;
        case FocusAt::aWindowNotShown:
            focus.box = {200, 200, 800, 600};
            focus.viewable = false;
            break;
    }
    return focus;
}

enum class Kept { breakWindow, cover, breakShownBeforeAsked };

Keeping keepingOf(Kept kept, const QString& windowManager) {
    const std::string name = windowManager.toStdString();
    return keepingFor(name, kept != Kept::cover, kept == Kept::breakShownBeforeAsked);
}

Above managedAt(Box box) { return {.box = box, .viewable = true, .overrideRedirect = false, .inputOnly = false}; }

}  // namespace

Q_DECLARE_METATYPE(FocusAt)
Q_DECLARE_METATYPE(Kept)
Q_DECLARE_METATYPE(Above)

class StayInFrontTest : public QObject {
    Q_OBJECT

private slots:
    void afterALook_data() {
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<bool>("viewable");  // false: mapped, an ancestor not yet
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("owed");  // shown since it last got the keyboard
        QTest::addColumn<FocusAt>("focus");
        QTest::addColumn<bool>("raise");
        QTest::addColumn<bool>("takeKeyboard");
        const QString xfwm4 = QStringLiteral("Xfwm4");
        const QString openbox = QStringLiteral("Openbox");
        const auto breakWindow = Kept::breakWindow;
        // Every window manager: a covered window goes back on top.
        QTest::addRow("openbox, covered")
            << openbox << breakWindow << true << true << false << FocusAt::nothing << true << false;
        QTest::addRow("no window manager, covered")
            << QString() << breakWindow << true << true << false << FocusAt::nothing << true << false;
        QTest::addRow("xfwm4, covered, the keyboard in it")
            << xfwm4 << breakWindow << true << true << false << FocusAt::theBreak << true << false;
        QTest::addRow("xfwm4, a cover covered")
            << xfwm4 << Kept::cover << true << true << false << FocusAt::nothing << true << false;
        QTest::addRow("xfwm4, on top") << xfwm4 << breakWindow << true << false << false << FocusAt::theBreak << false
                                       << false;
        // Only where the window manager never focuses it does a break take
        // the keyboard itself; elsewhere the window manager gives it.
        QTest::addRow("openbox, the keyboard under it")
            << openbox << breakWindow << true << false << false << FocusAt::aWindowUnderTheBreak << false << false;
        QTest::addRow("kwin, just shown")
            << QStringLiteral("KWin") << breakWindow << true << false << true << FocusAt::nothing << false << false;
        QTest::addRow("xfwm4, shown before it was asked")
            << xfwm4 << Kept::breakShownBeforeAsked << true << false << true << FocusAt::nothing << false << false;
        QTest::addRow("xfwm4, a cover never takes it")
            << xfwm4 << Kept::cover << true << false << true << FocusAt::nothing << false << false;
        // Under xfwm4: shown, the break gets the keyboard once it is viewable.
        QTest::addRow("xfwm4, just shown")
            << xfwm4 << breakWindow << true << false << true << FocusAt::aWindowOnTheFreeMonitor << false << true;
        QTest::addRow("xfwm4, just mapped, not yet viewable")
            << xfwm4 << breakWindow << false << false << true << FocusAt::nothing << false << false;
        // Afterwards it takes the keyboard back from where nobody sees it.
        QTest::addRow("xfwm4, the keyboard nowhere")
            << xfwm4 << breakWindow << true << false << false << FocusAt::nothing << false << true;
        QTest::addRow("xfwm4, the keyboard in a cover")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aCover << false << true;
        QTest::addRow("xfwm4, the keyboard under it")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aWindowUnderTheBreak << false << true;
        QTest::addRow("xfwm4, the keyboard under a cover")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aWindowUnderACover << false << true;
        QTest::addRow("xfwm4, the keyboard off the screen")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aWindowOffTheScreen << false << true;
        QTest::addRow("xfwm4, the keyboard in a window not shown")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aWindowNotShown << false << true;
        QTest::addRow("xfwm4, covered, the keyboard nowhere")
            << xfwm4 << breakWindow << true << true << false << FocusAt::nothing << true << true;
        // ... and leaves it where someone can see it.
        QTest::addRow("xfwm4, the keyboard on the free monitor")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aWindowOnTheFreeMonitor << false << false;
        QTest::addRow("xfwm4, a popup over it has the keyboard")
            << xfwm4 << breakWindow << true << false << false << FocusAt::aPopupOverTheBreak << false << false;
        QTest::addRow("xfwm4, not viewable, the keyboard nowhere")
            << xfwm4 << breakWindow << false << false << false << FocusAt::nothing << false << false;
    }

    void afterALook() {
        QFETCH(QString, windowManager);
        QFETCH(Kept, kept);
        QFETCH(bool, viewable);
        QFETCH(bool, covered);
        QFETCH(bool, owed);
        QFETCH(FocusAt, focus);
        QFETCH(bool, raise);
        QFETCH(bool, takeKeyboard);
        const Look look{.mapped = true, .viewable = viewable, .covered = covered, .keyboardOwed = owed};
        const Steps steps =
            stepsAfter(keepingOf(kept, windowManager), look, [focus] { return focusIsHidden(focusAt(focus)); });
        QCOMPARE(steps.raise, raise);
        QCOMPARE(steps.takeKeyboard, takeKeyboard);
    }

    // A window that is not mapped is left alone, whatever else is true.
    void anUnmappedWindowIsLeftAlone() {
        const Look look{.mapped = false, .viewable = false, .covered = true, .keyboardOwed = true};
        const Steps steps =
            stepsAfter(keepingOf(Kept::breakWindow, QStringLiteral("Xfwm4")), look, [] { return true; });
        QVERIFY(!steps.raise);
        QVERIFY(!steps.takeKeyboard);
    }

    void whatCoversTheBreak_data() {
        QTest::addColumn<Above>("above");
        QTest::addColumn<bool>("covered");
        QTest::addRow("a managed window over it") << managedAt({2200, 200, 800, 600}) << true;
        QTest::addRow("a managed window over a corner") << managedAt({1800, 1000, 200, 200}) << true;
        QTest::addRow("a window on the free monitor") << managedAt({200, 200, 800, 600}) << false;
        QTest::addRow("a window touching its edge") << managedAt({0, 0, 1920, 1080}) << false;
        Above popup = managedAt({2200, 200, 800, 600});
        popup.overrideRedirect = true;
        QTest::addRow("a popup over it") << popup << false;
        Above inputOnly = managedAt(kBreak);
        inputOnly.inputOnly = true;
        QTest::addRow("an input-only window over it") << inputOnly << false;
        Above unmapped = managedAt(kBreak);
        unmapped.viewable = false;
        QTest::addRow("an unmapped window over it") << unmapped << false;
    }

    void whatCoversTheBreak() {
        QFETCH(Above, above);
        QFETCH(bool, covered);
        QCOMPARE(isCovered(kBreak, {above}), covered);
        // Among others that do not cover it, the same.
        const Above elsewhere = managedAt({0, 0, 100, 100});
        QCOMPARE(isCovered(kBreak, {elsewhere, above, elsewhere}), covered);
    }

    void nothingAboveCoversNothing() { QVERIFY(!isCovered(kBreak, {})); }

    // Under xfwm4 a cover that gave up full screen (xfwm4 spread it over
    // every monitor) asks for the always-on-top band again.
    void aCoverLeavingFullScreenAsksForTheTopAgain_data() {
        QTest::addColumn<QString>("windowManager");
        QTest::addColumn<bool>("wasFullScreen");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("asks");
        QTest::addRow("xfwm4, leaves full screen") << QStringLiteral("Xfwm4") << true << false << true;
        QTest::addRow("xfwm4, stays full screen") << QStringLiteral("Xfwm4") << true << true << false;
        QTest::addRow("xfwm4, becomes full screen") << QStringLiteral("Xfwm4") << false << true << false;
        QTest::addRow("openbox, leaves full screen") << QStringLiteral("Openbox") << true << false << false;
    }

    void aCoverLeavingFullScreenAsksForTheTopAgain() {
        QFETCH(QString, windowManager);
        QFETCH(bool, wasFullScreen);
        QFETCH(bool, fullScreen);
        QFETCH(bool, asks);
        QCOMPARE(asksAboveAnew(keepingOf(Kept::cover, windowManager), wasFullScreen, fullScreen), asks);
    }
};

QTEST_GUILESS_MAIN(StayInFrontTest)
#include "stay_in_front_test.moc"
