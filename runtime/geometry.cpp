// Geometry: where windows sit in the coordinates the program sees (origin at
// the primary screen's corner, outer rectangles with the frame included),
// the bookkeeping of what was last reported, and the moves that raise the
// position-changed and size-changed events.
#include <QApplication>
#include <QScreen>

#include "internal.h"
#include "runtime.h"

namespace rt {
namespace detail {

// Window coordinates have their origin at the primary screen's top-left
// corner, wherever that screen sits on the desktop: (0, 0) and the screen's
// size cover exactly the primary screen, and other monitors stay free.
QPoint primaryOrigin() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

QRect clientRectFor(const Rect& outer, const QMargins& frame) {
    const QPoint origin = primaryOrigin();
    return {origin.x() + outer.left + frame.left(), origin.y() + outer.top + frame.top(),
            outer.width - frame.left() - frame.right(), outer.height - frame.top() - frame.bottom()};
}

Rect Runtime::liveOuter(const LoadedWindow& w) const {
    const QRect g = w.host->geometry();
    const QMargins& m = w.frame;
    const QPoint origin = primaryOrigin();
    return {g.x() - m.left() - origin.x(), g.y() - m.top() - origin.y(), g.width() + m.left() + m.right(),
            g.height() + m.top() + m.bottom()};
}

void applyOuter(LoadedWindow& w, const Rect& outer) {
    const QRect client = clientRectFor(outer, w.frame);
    w.applyingGeometry = true;
    if (w.form->window.border != Border::none) w.host->setFixedSize(client.size());
    w.host->setGeometry(client);
    w.applyingGeometry = false;
}

void Runtime::raiseGeometryEvents(WindowId id, bool positionChanged, bool sizeChanged) {
    if (positionChanged) raise(id, kWindowUnit, event::positionChanged);
    if (sizeChanged && find(id)) raise(id, kWindowUnit, event::sizeChanged);
}

void Runtime::syncGeometry(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w || !w->host || !w->eventsOn || w->applyingGeometry) return;
    WindowHost* host = w->host;
    const bool minimised = host->isMinimized();
    if (!host->isVisible() || minimised) {
        // While a window is minimised or hidden, Qt reports the frame's
        // corner as the window's: its rectangle stays as last reported, and
        // it goes back there when it is shown again.
        w->restorePending = true;
        const bool stateChanged = minimised != w->reportedMinimised;
        w->reportedMinimised = minimised;
        raiseGeometryEvents(id, stateChanged, false);
        return;
    }
    // Width and height are outer sizes: once the window manager's frame is
    // known, the client area shrinks so the outer size stays. A window that
    // is mapped again has no frame for a moment, until the window manager
    // has framed it again: a frame once known is kept through that. While
    // the window manager resizes a window (into full screen, say) its frame
    // can lag behind the client, which Qt reports as negative margins: no
    // frame is that.
    const QRect g = host->geometry();
    const QRect f = host->frameGeometry();
    const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // Nor is one that leaves the window no room (KWin, having given a window
    // an empty rectangle it could not apply): Qt would unmap a window made
    // that small, and it would never be seen again.
    const bool frameKnown = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
                            (!frame.isNull() || w->frame.isNull()) && !clientRectFor(w->reported, frame).isEmpty();
    if (frameKnown && frame != w->frame) {
        w->frame = frame;
        w->restorePending = false;
        applyOuter(*w, w->reported);
        return;
    }
    const Rect now = liveOuter(*w);
    if (w->restorePending) {
        w->restorePending = false;
        if (now != w->reported) {
            applyOuter(*w, w->reported);
            return;
        }
    }
    const Rect before = w->reported;
    const bool positionChanged = now.left != before.left || now.top != before.top || minimised != w->reportedMinimised;
    const bool sizeChanged = now.width != before.width || now.height != before.height;
    w->reported = now;
    w->reportedMinimised = minimised;
    raiseGeometryEvents(id, positionChanged, sizeChanged);
}

void watchPrimaryScreen() {
    // When the primary screen changes size (a new resolution, a monitor
    // swapped), every window hears that its place moved, as from a move by
    // the window manager: a window that covers the screen covers the new one.
    auto tellEveryWindow = [] {
        auto& runtime = Runtime::get();
        std::vector<WindowId> ids;
        for (auto& [id, w] : runtime.windows) ids.push_back(id);
        for (WindowId id : ids) runtime.raise(id, kWindowUnit, event::positionChanged);
    };
    auto follow = [tellEveryWindow](QScreen* screen) {
        if (screen) QObject::connect(screen, &QScreen::geometryChanged, qApp, tellEveryWindow);
    };
    follow(QGuiApplication::primaryScreen());
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, [follow, tellEveryWindow](QScreen* screen) {
        follow(screen);
        tellEveryWindow();
    });
}

}  // namespace detail

using detail::Runtime;

void move(UnitRef ref, int left, int top, std::optional<int> width, std::optional<int> height) {
    auto& runtime = Runtime::get();
    detail::Unit& unit = runtime.require(ref);
    if (ref.unit != kWindowUnit) {
        if (!unit.widget) return;
        const QRect g = unit.widget->geometry();
        const QRect target(left, top, width.value_or(g.width()), height.value_or(g.height()));
        if (target != g) unit.widget->setGeometry(target);
        return;
    }
    detail::LoadedWindow& w = runtime.require(ref.window);
    const Rect before = w.reported;
    const Rect target{left, top, width.value_or(before.width), height.value_or(before.height)};
    if (target == before && runtime.liveOuter(w) == target) return;
    // Report the new rectangle first: the events run before move returns,
    // and the window system's notice of the same change raises nothing.
    w.reported = target;
    detail::applyOuter(w, target);
    runtime.raiseGeometryEvents(ref.window, target.left != before.left || target.top != before.top,
                                target.width != before.width || target.height != before.height);
}

int screenWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int screenHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

}  // namespace rt
