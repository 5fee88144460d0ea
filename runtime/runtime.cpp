// Windows, events, loops and destruction: the heart of the runtime.
#include "runtime.h"

#include "ico.h"
#include "internal.h"
#include "preparation.h"
#include "simulated_time.h"
#include "test_seams.h"
#include "window_host.h"

#include <QApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace rt {
namespace detail {

Runtime& Runtime::get() {
    static Runtime runtime;
    return runtime;
}

LoadedWindow* Runtime::find(WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : it->second.get();
}

LoadedWindow& Runtime::require(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w || !w->host)
        fatalError("窗口未载入");
    return *w;
}

Unit& Runtime::require(UnitRef ref) {
    LoadedWindow& w = require(ref.window);
    if (ref.unit < 0 || static_cast<std::size_t>(ref.unit) >= w.units.size())
        fatalError("组件不存在");
    return w.units[static_cast<std::size_t>(ref.unit)];
}

void Runtime::raise(WindowId id, UnitId unit, int event, std::int32_t argument) {
    if (!eventsEnabled)
        return;
    LoadedWindow* w = find(id);
    if (!w || !w->eventsOn)
        return;
    const auto& bindings = unit == kWindowUnit ? w->form->bindings
                                               : w->form->units.at(static_cast<std::size_t>(unit - 1)).bindings;
    for (const Binding& b : bindings) {
        if (b.event != event)
            continue;
        callGuarded(b, argument);
        return;
    }
}

void Runtime::requestQuit() {
    quitPending = true;
    clock->wake();
}

void Runtime::requestClose(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w || w->destroying)
        return;
    // No handler can refuse: query-close is raised and the close goes ahead.
    raise(id, kWindowUnit, event::queryClose);
    destroy(id);
}

void Runtime::finishDestroy(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w)
        return;
    // The windows a modal window disabled get their state back before it goes.
    for (auto [other, wasEnabled] : w->disabledOthers)
        if (LoadedWindow* o = find(other); o && o->host)
            o->host->setEnabled(wasEnabled);
    w->disabledOthers.clear();
    raise(id, kWindowUnit, event::beingDestroyed);
    w = find(id);
    if (!w)
        return;
    w->eventsOn = false;
    removeTray(*w);
    for (Unit& u : w->units)
        u.timer.reset();
    std::unique_ptr<LoadedWindow> gone = std::move(windows[id]);
    windows.erase(id);
    delete gone->host.data();
#ifdef __GLIBC__
    // A break frees megabytes of pictures at once; give them back to the
    // system, or the idle hours until the next break would hold them.
    malloc_trim(0);
#endif
    if (windowObserver)
        windowObserver(id, false);
    if (loopEntered && windows.empty())
        requestQuit();
    clock->wake();
}

void Runtime::destroyAllNow() {
    for (auto& [id, w] : windows) {
        removeTray(*w);
        delete w->host.data();
    }
    windows.clear();
}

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

void Runtime::syncGeometry(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w || !w->host || !w->eventsOn || w->applyingGeometry)
        return;
    WindowHost* host = w->host;
    if (host->isVisible() && !host->isMinimized()) {
        // Width and height are outer sizes: once the window manager's frame
        // is known, the client area shrinks so the outer size stays.
        const QRect g = host->geometry();
        const QRect f = host->frameGeometry();
        const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        if (frame != w->frame && frame.left() >= 0 && frame.top() >= 0) {
            w->frame = frame;
            const QRect client = clientRectFor(w->reported, frame);
            w->applyingGeometry = true;
            if (w->form->window.border != Border::none)
                host->setFixedSize(client.size());
            host->setGeometry(client);
            w->applyingGeometry = false;
            return;
        }
    }
    const Rect now = liveOuter(*w);
    const bool minimised = host->isMinimized();
    const Rect before = w->reported;
    const bool positionChanged = now.left != before.left || now.top != before.top || minimised != w->reportedMinimised;
    const bool sizeChanged = now.width != before.width || now.height != before.height;
    w->reported = now;
    w->reportedMinimised = minimised;
    if (positionChanged)
        raise(id, kWindowUnit, event::positionChanged);
    if (sizeChanged && find(id))
        raise(id, kWindowUnit, event::sizeChanged);
}

void setTimerInterval(Unit& unit, int interval) {
    // The same interval again changes nothing; another one restarts the
    // count; zero (or less) stops the timer.
    if (Runtime::get().intervalOverride && interval > 0)
        interval = Runtime::get().intervalOverride(interval);
    interval = interval > 0 ? interval : 0;
    if (interval == unit.interval)
        return;
    unit.interval = interval;
    if (interval > 0)
        unit.timer->arm(interval);
    else
        unit.timer->disarm();
}

void watchPrimaryScreen() {
    // When the primary screen changes size (a new resolution, a monitor
    // swapped), every window hears that its place moved, as from a move by
    // the window manager: a window that covers the screen covers the new one.
    auto tellEveryWindow = [] {
        auto& runtime = Runtime::get();
        std::vector<WindowId> ids;
        for (auto& [id, w] : runtime.windows)
            ids.push_back(id);
        for (WindowId id : ids)
            runtime.raise(id, kWindowUnit, event::positionChanged);
    };
    auto follow = [tellEveryWindow](QScreen* screen) {
        if (screen)
            QObject::connect(screen, &QScreen::geometryChanged, qApp, tellEveryWindow);
    };
    follow(QGuiApplication::primaryScreen());
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, [follow, tellEveryWindow](QScreen* screen) {
        follow(screen);
        tellEveryWindow();
    });
}

namespace {

void disableOthers(LoadedWindow& modal) {
    auto& runtime = Runtime::get();
    for (auto& [id, other] : runtime.windows) {
        if (id == modal.id || !other->host)
            continue;
        modal.disabledOthers.emplace_back(id, other->host->isEnabled());
        other->host->setEnabled(false);
    }
}

}  // namespace
}  // namespace detail

using detail::Runtime;

void initialise(std::vector<const FormDescription*> forms, Resources resources) {
    auto& runtime = Runtime::get();
    for (const FormDescription* form : forms)
        runtime.forms[form->id] = form;
    if (!runtime.clock) {
        if (sim::enabled())
            runtime.clock = detail::makeSimulatedClock([] { Runtime::get().requestQuit(); });
        else
            runtime.clock = detail::makeQtClock();
    }
    // Qt's pixmap cache, filled when a window gets its icon, is flushed by a
    // timer every 30 s for as long as it holds anything: a wake-up while
    // the program only waits for its hour. The few icons it would keep are
    // cheap to make again.
    QPixmapCache::setCacheLimit(0);
    const QIcon icon = detail::alphaIcon(resources.windowIcon);
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    if (!runtime.initialised) {
        detail::watchPrimaryScreen();
        // Once the start window is up, not before: start-up stays quick.
        if (!sim::enabled())
            QTimer::singleShot(1000, qApp, [forms] { detail::warmUpFonts(forms); });
    }
    runtime.initialised = true;
}

void registerExitRoutine(void (*routine)()) { Runtime::get().exitRoutine = routine; }

void loadStartWindow(WindowId window) {
    if (!Runtime::get().forms.count(window) || !loadWindow(window, std::nullopt, false))
        fatalError("载入启动窗口失败");
}

void runMessageLoop() {
    auto& runtime = Runtime::get();
    if (runtime.windows.empty())
        return;
    runtime.loopEntered = true;
    runtime.clock->run([&runtime] { return runtime.quitPending; });
}

bool loadWindow(WindowId id, std::optional<WindowId> /*parent*/, bool modal) {
    auto& runtime = Runtime::get();
    if (detail::LoadedWindow* loaded = runtime.find(id)) {
        if (loaded->host->isMinimized()) {
            loaded->host->showNormal();
        } else {
            loaded->host->raise();
            loaded->host->activateWindow();
        }
        return true;
    }
    auto formIt = runtime.forms.find(id);
    if (formIt == runtime.forms.end())
        return false;

    // Built a moment ago by the timer whose tick loads it, or built now.
    auto created = detail::takePrepared(id);
    if (!created)
        created = detail::createWindow(*formIt->second);
    detail::LoadedWindow& w = *created;
    runtime.windows[id] = std::move(created);
    for (detail::Unit& unit : w.units)
        if (unit.description && unit.description->kind == UnitKind::timer) {
            const UnitId unitId = static_cast<UnitId>(&unit - w.units.data());
            unit.timer = detail::makeUnitTimer(*runtime.clock, id, unitId);
            detail::setTimerInterval(unit, unit.description->settings.interval);
        }
    if (modal)
        detail::platform::hideFromTaskbar(w.host);

    // Events are raised from here on, never while the units were created.
    w.eventsOn = true;
    runtime.raise(id, kWindowUnit, event::creation);
    if (runtime.find(id))
        runtime.raise(id, kWindowUnit, event::positionChanged);
    if (runtime.find(id))
        runtime.raise(id, kWindowUnit, event::sizeChanged);
    detail::LoadedWindow* live = runtime.find(id);
    if (!live)
        return true;
    if (runtime.windowObserver)
        runtime.windowObserver(id, true);

    if (live->form->window.visible && !live->destroying) {
        live->wantVisible = true;
        live->host->show();
        if (modal) {
            live->host->raise();
            live->host->activateWindow();
        }
    }
    if (!modal)
        return true;

    detail::disableOthers(*live);
    runtime.clock->run([&runtime, id] { return !runtime.find(id) || runtime.quitPending; });
    return true;
}

void destroy(WindowId id) {
    auto& runtime = Runtime::get();
    detail::LoadedWindow& w = runtime.require(id);
    if (w.destroying)
        return;
    w.destroying = true;
    // No tick of this window is handled after the request.
    for (detail::Unit& u : w.units)
        if (u.timer)
            u.timer->disarm();
    QMetaObject::invokeMethod(qApp, [id] { Runtime::get().finishDestroy(id); }, Qt::QueuedConnection);
}

bool isLoaded(WindowId id) { return Runtime::get().find(id) != nullptr; }

void move(UnitRef ref, int left, int top, std::optional<int> width, std::optional<int> height) {
    auto& runtime = Runtime::get();
    detail::Unit& unit = runtime.require(ref);
    if (ref.unit != kWindowUnit) {
        if (!unit.widget)
            return;
        const QRect g = unit.widget->geometry();
        const QRect target(left, top, width.value_or(g.width()), height.value_or(g.height()));
        if (target != g)
            unit.widget->setGeometry(target);
        return;
    }
    detail::LoadedWindow& w = runtime.require(ref.window);
    const Rect before = w.reported;
    const Rect target{left, top, width.value_or(before.width), height.value_or(before.height)};
    if (target == before && runtime.liveOuter(w) == target)
        return;
    // Report the new rectangle first: the events run before move returns,
    // and the window system's notice of the same change raises nothing.
    w.reported = target;
    const QRect client = detail::clientRectFor(target, w.frame);
    w.applyingGeometry = true;
    if (w.form->window.border != Border::none)
        w.host->setFixedSize(client.size());
    w.host->setGeometry(client);
    w.applyingGeometry = false;
    if (target.left != before.left || target.top != before.top)
        runtime.raise(ref.window, kWindowUnit, event::positionChanged);
    if ((target.width != before.width || target.height != before.height) && runtime.find(ref.window))
        runtime.raise(ref.window, kWindowUnit, event::sizeChanged);
}

int screenWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int screenHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

std::uintptr_t windowHandle(UnitRef ref) {
    detail::LoadedWindow& w = Runtime::get().require(ref.window);
    if (ref.unit == kWindowUnit)
        return static_cast<std::uintptr_t>(w.host->winId());
    detail::Unit& unit = Runtime::get().require(ref);
    return unit.widget ? static_cast<std::uintptr_t>(unit.widget->winId()) : 0;
}

void placeAlwaysOnTop(std::uintptr_t handle) {
    // A stale handle finds no window and does nothing.
    for (auto& [id, w] : Runtime::get().windows)
        if (w->host && w->host->internalWinId() && static_cast<std::uintptr_t>(w->host->internalWinId()) == handle)
            detail::platform::keepAbove(w->host);
}

}  // namespace rt

namespace rt::testing {

void setWindowObserver(std::function<void(WindowId, bool)> observer) {
    detail::Runtime::get().windowObserver = std::move(observer);
}

void setIntervalOverride(std::function<int(int)> rewrite) {
    detail::Runtime::get().intervalOverride = std::move(rewrite);
}

void overridePicture(std::optional<std::span<const unsigned char>> picture) {
    detail::Runtime::get().pictureOverride = picture;
}

void reset() {
    auto& runtime = detail::Runtime::get();
    QCoreApplication::sendPostedEvents();
    runtime.destroyAllNow();
    detail::forgetPreparations();
    detail::clearSimulatedSchedule();
    runtime.quitPending = false;
    runtime.loopEntered = false;
    runtime.eventsEnabled = true;
}

}  // namespace rt::testing

namespace rt::sim {

void endAt(Millis t) {
    at(t, [] { detail::Runtime::get().requestQuit(); });
}

}  // namespace rt::sim
