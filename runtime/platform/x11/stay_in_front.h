// What the stay-in-front watch decides for the windows of the always-on-top
// band: whether the window manager may give a window the keyboard, whether
// a window is covered and goes back on top, and whether the keyboard is
// where nobody can see it, so that a break takes it back. Plain functions of
// what the X server told: window_stacking_x11.cpp asks the server and
// carries out what these decide.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace rt::detail::platform::x11 {

// A window's rectangle on the root window, borders included.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool overlaps(const Box& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    Box centre() const { return {x + width / 2, y + height / 2, 1, 1}; }
};

// How the watch keeps a window, decided once when it joins the band.
struct Keeping {
    bool fullScreen = false;  // it covers the primary screen: a break
    // The window manager is told never to give it the keyboard: xfwm4 moves
    // a full-screen window it has focused below every always-on-top window,
    // and back into the normal band once the focus leaves.
    bool wmNeverFocuses = false;
    // The watch gives it the keyboard itself, and back when it goes.
    bool focusesItself() const { return fullScreen && wmNeverFocuses; }
};

// windowManager: the name the running one gives itself. A window already
// shown when asked may have been focused by the window manager: too late to
// refuse it the keyboard.
inline Keeping keepingFor(std::string_view windowManager, bool coversPrimaryScreen, bool shown) {
    return {.fullScreen = coversPrimaryScreen, .wmNeverFocuses = !shown && windowManager == "Xfwm4"};
}

// A window above the kept one's top level in the root's stacking order.
struct Above {
    Box box;
    bool viewable = false;
    bool overrideRedirect = false;  // a popup, a tooltip, a screen locker
    bool inputOnly = false;
};

// Covered: a window that the window manager stacks (not a popup) lies above
// the kept top level and overlaps it.
inline bool isCovered(const Box& kept, const std::vector<Above>& above) {
    return std::any_of(above.begin(), above.end(), [&](const Above& a) {
        return a.viewable && !a.overrideRedirect && !a.inputOnly && a.box.overlaps(kept);
    });
}

// Where the keyboard focus is, seen from a kept window.
struct Focus {
    enum class In {
        nothing,  // no window, or the root
        keeper,   // the kept window's own top level
        band,     // the top level of another shown window of the band
        window,   // any other top level, as the fields below describe it
    };
    In in = In::window;
    bool viewable = false;
    bool overrideRedirect = false;
    Box box;
    Box screen;             // the root window's
    std::vector<Box> band;  // the top levels of the band's shown windows
};

// Whether nobody can see where the keyboard is: on nothing, in another
// window of the band, in a window not shown or whose centre lies off the
// screen, or in a managed window whose centre lies under a window of the
// band. A popup or a screen locker lies above every managed window: one on
// the screen keeps the keyboard, and so does a window on a monitor that
// nothing of the band covers (someone types there).
inline bool focusIsHidden(const Focus& focus) {
    switch (focus.in) {
        case Focus::In::nothing:
        case Focus::In::band:
            return true;
        case Focus::In::keeper:
            return false;
        case Focus::In::window:
            break;
    }
    const Box centre = focus.box.centre();
    if (!focus.viewable || !centre.overlaps(focus.screen)) return true;
    if (focus.overrideRedirect) return false;
    return std::any_of(focus.band.begin(), focus.band.end(), [&](const Box& b) { return b.overlaps(centre); });
}

// One look at a kept window.
struct Look {
    bool mapped = false;    // mapped itself, whatever its ancestors are
    bool viewable = false;  // mapped, and so are its ancestors
    bool covered = false;
    // Shown, and not given the keyboard since (by a window that focuses
    // itself).
    bool keyboardOwed = false;
};

struct Steps {
    bool raise = false;
    bool takeKeyboard = false;
};

// What the watch does for a window after a look. Where the focus is costs
// the server round trips: focusHidden() is asked only where it decides.
template <typename FocusHidden>
Steps stepsAfter(const Keeping& keeping, const Look& look, FocusHidden&& focusHidden) {
    return {.raise = look.mapped && look.covered,
            .takeKeyboard = keeping.focusesItself() && look.viewable && (look.keyboardOwed || focusHidden())};
}

// xfwm4 puts a window that leaves full screen (a cover that gave it up)
// back into the band it had before, not the always-on-top one it asked for:
// that is asked for anew.
inline bool asksAboveAnew(const Keeping& keeping, bool wasFullScreen, bool fullScreen) {
    return keeping.wmNeverFocuses && wasFullScreen && !fullScreen;
}

}  // namespace rt::detail::platform::x11
