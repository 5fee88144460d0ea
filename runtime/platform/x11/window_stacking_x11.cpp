// X11: the EWMH requests for the always-on-top band, full screen on the
// primary monitor and activation, sent straight to the window manager with
// xcb; and a watch that puts a window of that band back on top when another
// window comes above it, and shows a full-screen one the window manager
// leaves unmapped again without full screen. Under xfwm4 the window manager
// never focuses these windows, and the watch gives a full-screen one the
// keyboard itself whenever the keyboard is somewhere nobody can see.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../window_stacking.h"
#include "own_texts.h"
#include "restack_pacing.h"
#include "stay_in_front.h"
#include "xcb_requests.h"

namespace rt::detail::platform {
namespace {

using namespace x11;

// A pager's request: window managers apply it without their focus-stealing
// prevention, which would leave another window in front of a break.
constexpr uint32_t kSourcePager = 2;

struct Watched {
    xcb_window_t window = 0;
    Keeping keeping;
    bool shownFullScreen = false;
    // Full screen and never focused by the window manager: the watch gives
    // it the keyboard when it is shown, clicked, or the keyboard went to a
    // window it hides; and gives it back to the window that had it before.
    bool focusesItself() const { return keeping.focusesItself(); }
    bool keyboardOwed = false;
    xcb_window_t focusBefore = XCB_WINDOW_NONE;
    xcb_window_t activeBefore = XCB_WINDOW_NONE;
    // Qt's window, shown by the program; whether it was shown again in the
    // plain form, above the others at its own rectangle, not full screen.
    QPointer<QWindow> qt;
    bool shownPlain = false;
};

// How long a full-screen window the program shows may stay unmapped before
// it is taken that the window manager refused it. Window managers map a
// window within a few milliseconds.
constexpr std::chrono::milliseconds kRefusedAfter{1500};

// While a window of the band exists, the root window's children are
// watched (restacked, moved, mapped), and so are the window manager's
// stacking list and active window. With no such window nothing is
// selected and no timer runs.
class StayInFront final : public QAbstractNativeEventFilter {
public:
    void watch(xcb_connection_t* c, Watched w) {
        if (isWatched(w.window)) return;
        if (m_windows.empty()) start(c);
        m_windows.push_back(w);
        if (w.keeping.fullScreen) m_refusalWatch->start();
    }

    // Shown again in the plain form: the window manager refused full screen.
    bool shownPlain(xcb_window_t window) const {
        return std::any_of(m_windows.begin(), m_windows.end(),
                           [&](const Watched& o) { return o.window == window && o.shownPlain; });
    }

    void forget(xcb_window_t window) {
        for (const Watched& w : m_windows)
            if (w.window == window && w.focusesItself()) giveFocusBack(w);
        std::erase_if(m_windows, [&](const Watched& o) { return o.window == window; });
        if (m_windows.empty() && m_c) stop();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !m_c) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
                if (map->window == map->event) whenMapped(map->window);
                scheduleCheck();
                break;
            }
            case XCB_CONFIGURE_NOTIFY:
                if (static_cast<const xcb_configure_notify_event_t*>(message)->event == m_root) scheduleCheck();
                break;
            case XCB_CIRCULATE_NOTIFY:
                scheduleCheck();
                break;
            case XCB_UNMAP_NOTIFY: {
                const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
                // The window that had the keyboard may be gone.
                if (unmap->event == m_root && givesKeyboard()) scheduleCheck();
                // A full-screen window unmapped while the program shows it
                // is looked at once more, after the window manager's time.
                for (const Watched& w : m_windows)
                    if (w.window == unmap->window && w.keeping.fullScreen && !w.shownPlain) m_refusalWatch->start();
                break;
            }
            case XCB_BUTTON_PRESS:
            case XCB_GE_GENERIC:
                if (const xcb_window_t clicked = pressedIn(m_c, event)) whenClicked(clicked);
                break;
            case XCB_FOCUS_OUT:
                if (isWatched(static_cast<const xcb_focus_out_event_t*>(message)->event)) scheduleCheck();
                break;
            case XCB_CLIENT_MESSAGE: {
                // Our own requests to the window manager come back to us through
                // the root's substructure events: Qt has no use for them. Its own
                // messages (WM_PROTOCOLS and the like) go on to it.
                const auto* client = static_cast<const xcb_client_message_event_t*>(message);
                return isWatched(client->window) &&
                       std::find(m_requestTypes.begin(), m_requestTypes.end(), client->type) != m_requestTypes.end();
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
                if (property->window == m_root &&
                    (property->atom == m_stackingList || property->atom == m_activeWindow))
                    scheduleCheck();
                if (property->atom == m_wmState) whenStateChanged(property->window);
                break;
            }
            default:
                break;
        }
        return false;
    }

    void whenMapped(xcb_window_t window) {
        for (Watched& w : m_windows) {
            if (w.window != window) continue;
            askAgainOnceManaged(w);
            if (!w.focusesItself()) continue;
            w.focusBefore = inputFocus(m_c);
            w.activeBefore = activeWindow(m_c);
            w.keyboardOwed = true;
            if (mapState(m_c, w.window) == XCB_MAP_STATE_VIEWABLE) {
                takeKeyboard(w);
            } else {
                scheduleCheck();
            }
        }
    }

private:
    // xfwm4 puts a window that leaves full screen (a cover that gave it up)
    // back into the band it had before, not into the always-on-top one it
    // asked for: that is asked for anew.
    void whenStateChanged(xcb_window_t window) {
        for (Watched& w : m_windows) {
            if (w.window != window || !w.keeping.wmNeverFocuses) continue;
            const bool fullScreen = hasState(m_c, window, "_NET_WM_STATE_FULLSCREEN");
            if (asksAboveAnew(w.keeping, w.shownFullScreen, fullScreen)) {
                askStateAnew(m_c, window, "_NET_WM_STATE_ABOVE");
                xcb_flush(m_c);
            }
            w.shownFullScreen = fullScreen;
        }
    }

    bool givesKeyboard() const {
        return std::any_of(m_windows.begin(), m_windows.end(), [](const Watched& w) { return w.focusesItself(); });
    }

    bool isWatched(xcb_window_t window) const {
        return std::any_of(m_windows.begin(), m_windows.end(), [&](const Watched& o) { return o.window == window; });
    }

    void start(xcb_connection_t* c) {
        m_c = c;
        m_root = rootOf(c);
        m_stackingList = atom(c, "_NET_CLIENT_LIST_STACKING");
        m_activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
        m_restackWindow = atom(c, "_NET_RESTACK_WINDOW");
        m_wmState = atom(c, "_NET_WM_STATE");
        m_requestTypes = {m_activeWindow, m_restackWindow, m_wmState, atom(c, "_NET_WM_FULLSCREEN_MONITORS")};
        // Qt selects events on the root itself: ours are added to its mask
        // and taken away again afterwards.
        auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr);
        m_rootMask = attributes ? attributes->your_event_mask : uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
        std::free(attributes);
        const uint32_t mask = m_rootMask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { check(); });
        // Single shot, armed when a full-screen window comes and when one is
        // unmapped: nothing is polled.
        m_refusalWatch = std::make_unique<QTimer>();
        m_refusalWatch->setSingleShot(true);
        m_refusalWatch->setInterval(kRefusedAfter);
        QObject::connect(m_refusalWatch.get(), &QTimer::timeout, [this] { checkRefused(); });
        m_pacing = {};
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    void stop() {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        m_timer.reset();
        m_refusalWatch.reset();
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &m_rootMask);
        xcb_flush(m_c);
        m_c = nullptr;
    }

    void askAgainOnceManaged(const Watched& w) {
        if (!w.keeping.fullScreen) return;
        if (w.shownPlain) {
            // A new window to the window manager, which forgot its states.
            addStates(m_c, w.window, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"});
            xcb_flush(m_c);
            return;
        }
        // Some window managers (KWin, now and then) map the window without
        // the full-screen state it asked for beforehand: asked once more as
        // a request, which changes nothing where it holds already. The
        // monitors of a full-screen window can only be asked for once the
        // window manager manages it; with one monitor there is no choice.
        addStates(m_c, w.window, {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE"});
        if (const std::optional<uint32_t> primary = primaryMonitorIndex(m_c)) {
            const uint32_t i = *primary;
            sendToWindowManager(m_c, w.window, atom(m_c, "_NET_WM_FULLSCREEN_MONITORS"), {i, i, i, i, 1});
        }
        xcb_flush(m_c);
    }

    // A full-screen break the window manager leaves unmapped (KWin does, for
    // a monitor it cannot find) is shown again once, without asking for
    // full screen: a break that is never seen would strand nobody but
    // would silently skip the rest.
    void checkRefused() {
        for (Watched& w : m_windows) {
            if (!w.keeping.fullScreen || w.shownPlain || !w.qt || !w.qt->isVisible()) continue;
            if (mapState(m_c, w.window) == XCB_MAP_STATE_VIEWABLE) continue;
            w.shownPlain = true;
            std::fprintf(stderr, "pauzio: %s\n",
                         translate("Messages",
                                   "the window manager did not show the break full screen; it is shown as a "
                                   "window over the primary screen instead")
                             .c_str());
            showAgainWithout(m_c, w.window, "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS");
            xcb_flush(m_c);
        }
    }

    // A click on a window that focuses itself gives it the keyboard, as the
    // window manager would for any other window.
    void whenClicked(xcb_window_t clicked) {
        if (!givesKeyboard()) return;
        const xcb_window_t top = topLevelOf(m_c, clicked);
        for (Watched& w : m_windows)
            if (w.focusesItself() && top == topLevelOf(m_c, w.window)) takeKeyboard(w);
    }

    void scheduleCheck() {
        if (!m_timer->isActive()) m_timer->start(m_pacing.delayBeforeLook(RestackPacing::Clock::now()));
    }

    void check() {
        // Every window is looked at before anything is done: where the
        // keyboard is hidden depends on all the shown ones.
        std::vector<Look> looks(m_windows.size());
        std::vector<xcb_window_t> tops(m_windows.size(), XCB_WINDOW_NONE);
        std::vector<xcb_window_t> shown;
        for (std::size_t i = 0; i < m_windows.size(); ++i) {
            const uint8_t state = mapState(m_c, m_windows[i].window);
            looks[i].mapped = state != XCB_MAP_STATE_UNMAPPED;
            looks[i].viewable = state == XCB_MAP_STATE_VIEWABLE;
            looks[i].keyboardOwed = m_windows[i].keyboardOwed;
            if (!looks[i].mapped) continue;
            tops[i] = topLevelOf(m_c, m_windows[i].window);
            shown.push_back(tops[i]);
            looks[i].covered = isCoveredNow(tops[i]);
        }
        std::vector<Steps> steps;
        for (std::size_t i = 0; i < m_windows.size(); ++i)
            steps.push_back(stepsAfter(m_windows[i].keeping, looks[i], [&] {
                return focusIsHidden(focusSeenFrom(m_c, inputFocus(m_c), tops[i], shown));
            }));
        bool restacked = false;
        for (std::size_t i = 0; i < m_windows.size(); ++i)
            if (steps[i].raise) {
                restack(m_windows[i]);
                restacked = true;
            }
        for (std::size_t i = 0; i < m_windows.size(); ++i)
            if (steps[i].takeKeyboard) {
                takeKeyboard(m_windows[i]);
                restacked = true;
            }
        if (restacked) m_pacing.restacked(RestackPacing::Clock::now());
    }

    bool isCoveredNow(xcb_window_t top) {
        const std::vector<Above> above = windowsAbove(m_c, top);
        if (above.empty()) return false;
        const std::optional<Box> box = boxOf(m_c, top);
        return box && isCovered(*box, above);
    }

    void restack(const Watched& w) {
        sendToWindowManager(m_c, w.window, m_activeWindow, {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
        sendToWindowManager(m_c, w.window, m_restackWindow,
                            {kSourcePager, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
        // With no window manager the window goes on top by itself; with one,
        // this is one more request to raise it.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(m_c, w.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_flush(m_c);
    }

    void takeKeyboard(Watched& w) {
        if (mapState(m_c, w.window) != XCB_MAP_STATE_VIEWABLE) return;
        w.keyboardOwed = false;
        // The window manager is asked first: xfwm4 then counts the window as
        // the one chosen, and its focus-stealing prevention leaves it be.
        sendToWindowManager(m_c, w.window, m_activeWindow, {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
        focus(m_c, w.window);
        xcb_flush(m_c);
    }

    // The window that had the keyboard before gets it back if it is still
    // shown (the window manager is told, for its own bookkeeping); otherwise
    // the focus follows the pointer once the window is gone.
    void giveFocusBack(const Watched& w) {
        if (inputFocus(m_c) != w.window || w.focusBefore <= XCB_INPUT_FOCUS_POINTER_ROOT ||
            mapState(m_c, w.focusBefore) != XCB_MAP_STATE_VIEWABLE)
            return;
        focus(m_c, w.focusBefore);
        if (w.activeBefore != XCB_WINDOW_NONE && mapState(m_c, w.activeBefore) == XCB_MAP_STATE_VIEWABLE)
            sendToWindowManager(m_c, w.activeBefore, m_activeWindow, {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_stackingList = 0;
    xcb_atom_t m_activeWindow = 0;
    xcb_atom_t m_restackWindow = 0;
    xcb_atom_t m_wmState = 0;
    std::vector<xcb_atom_t> m_requestTypes;
    uint32_t m_rootMask = 0;
    std::vector<Watched> m_windows;
    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QTimer> m_refusalWatch;
    RestackPacing m_pacing;
};

StayInFront& stayInFront() {
    static StayInFront watch;
    return watch;
}

}  // namespace

bool keepAbove(TopLevel window, bool coversPrimaryScreen) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const auto id = static_cast<xcb_window_t>(window.native);
    const bool mapped = coversPrimaryScreen ? addStates(c, id, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_FULLSCREEN"})
                                            : addStates(c, id, {"_NET_WM_STATE_ABOVE"});
    // A break that xfwm4 never focuses stays in the always-on-top band, and
    // gets the keyboard from the watch instead. The window manager's name is
    // asked for only where it decides.
    const Keeping keeping = keepingFor(mapped ? std::string() : windowManagerName(c), coversPrimaryScreen, mapped);
    if (keeping.wmNeverFocuses) refuseFocusFromWindowManager(c, id);
    // Not yet mapped: the runtime activates a dialog when it shows it.
    if (mapped) {
        constexpr uint32_t sourceApplication = 1;
        sendToWindowManager(c, id, atom(c, "_NET_ACTIVE_WINDOW"), {sourceApplication, XCB_CURRENT_TIME, 0, 0, 0});
    }
    xcb_flush(c);
    stayInFront().watch(c, {.window = id, .keeping = keeping, .qt = window.window});
    if (mapped) stayInFront().whenMapped(id);
    return true;
}

bool shownAsAsked(TopLevel window) {
    xcb_connection_t* c = connection();
    // No X server (an offscreen run): there is no window manager to fail.
    if (!c) return true;
    return !windowManagerName(c).empty() && !stayInFront().shownPlain(static_cast<xcb_window_t>(window.native));
}

void forget(TopLevel window) { stayInFront().forget(static_cast<xcb_window_t>(window.native)); }

}  // namespace rt::detail::platform
