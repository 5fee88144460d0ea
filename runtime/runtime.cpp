// Windows, events, loops and destruction: the heart of the runtime.
#include "runtime.h"

#include <QApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "ico.h"
#include "internal.h"
#include "platform/process_memory.h"
#include "preparation.h"
#include "window_host.h"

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
    if (!w || !w->host) fatalError("窗口未载入");
    return *w;
}

Unit& Runtime::require(UnitRef ref) {
    LoadedWindow& w = require(ref.window);
    if (ref.unit < 0 || static_cast<std::size_t>(ref.unit) >= w.units.size()) fatalError("组件不存在");
    return w.units[static_cast<std::size_t>(ref.unit)];
}

Millis Runtime::armedFrom(Clock& on) const {
    const Millis now = on.now();
    return inputMoment && *inputMoment <= now ? *inputMoment : now;
}

void Runtime::raise(WindowId id, UnitId unit, int event, std::int32_t argument) {
    if (!eventsEnabled) return;
    LoadedWindow* w = find(id);
    if (!w || !w->eventsOn) return;
    const auto& bindings =
        unit == kWindowUnit ? w->form->bindings : w->form->units.at(static_cast<std::size_t>(unit - 1)).bindings;
    for (const Binding& b : bindings) {
        if (b.event != event) continue;
        if (b.plain)
            b.plain();
        else if (b.withArgument)
            b.withArgument(argument);
        return;
    }
}

void Runtime::requestQuit() {
    quitPending = true;
    clock->wake();
}

void Runtime::requestClose(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w || w->destroying) return;
    if (const auto hold = closeHolds.find(id);
        hold != closeHolds.end() && hold->second() && w->host && platform::shownAsAsked(topLevel(w->host)))
        return;
    // No handler can refuse: query-close is raised and the close goes ahead.
    raise(id, kWindowUnit, event::queryClose);
    destroy(id, Closed::byPerson);
}

namespace {

void forgetNativeWindow(const LoadedWindow& w) {
    if (w.host) forgetTopLevel(w.host);
}

}  // namespace

void Runtime::finishDestroy(WindowId id) {
    LoadedWindow* w = find(id);
    if (!w) return;
    // The windows a modal window disabled get their state back before it goes.
    for (auto [other, wasEnabled] : w->disabledOthers)
        if (LoadedWindow* o = find(other); o && o->host) o->host->setEnabled(wasEnabled);
    w->disabledOthers.clear();
    raise(id, kWindowUnit, event::beingDestroyed);
    w = find(id);
    if (!w) return;
    w->eventsOn = false;
    removeTray(*w);
    for (Unit& u : w->units) u.timer.reset();
    std::unique_ptr<LoadedWindow> gone = std::move(windows[id]);
    windows.erase(id);
    forgetNativeWindow(*gone);
    delete gone->host.data();
    tellWindow(id, false, gone->closedBy);
    // A break frees megabytes of pictures at once; give them back to the
    // system, or the idle hours until the next break would hold them.
    platform::releaseFreedMemory();
    if (loopEntered && windows.empty()) requestQuit();
    clock->wake();
}

void Runtime::destroyAllNow() {
    for (auto& [id, w] : windows) {
        removeTray(*w);
        forgetNativeWindow(*w);
        delete w->host.data();
        tellWindow(id, false, Closed::atShutDown);
    }
    windows.clear();
    // The short break's windows are the runtime's own, not a form's.
    rt::closeShortBreak(Closed::atShutDown);
}

void tellWindow(WindowId id, bool shown, Closed why) {
    // A copy: an observer may come or go while they are told.
    const auto observers = Runtime::get().windowObservers;
    for (const auto& [number, observer] : observers)
        if (Runtime::get().windowObservers.contains(number)) observer(id, shown, why);
}

void setTimerInterval(Unit& unit, int interval) {
    // The same interval again changes nothing; another one restarts the
    // count; zero (or less) stops the timer.
    interval = interval > 0 ? interval : 0;
    if (interval == unit.interval) return;
    unit.interval = interval;
    auto& rewrite = Runtime::get().rewriteInterval;
    if (interval > 0)
        unit.timer->arm(rewrite ? rewrite(interval) : interval);
    else
        unit.timer->disarm();
}

namespace {

// A window loaded again comes forward: restored if minimised, else raised
// and activated.
void bringForward(LoadedWindow& w) {
    if (w.host->isMinimized()) {
        w.host->showNormal();
        return;
    }
    w.host->raise();
    w.host->activateWindow();
}

// Each timer of the window, at its design interval; a tick reaches the
// handler only while the window is loaded and no destroy request waits.
void armTimers(LoadedWindow& w) {
    const WindowId id = w.id;
    for (Unit& unit : w.units) {
        if (!unit.description || unit.description->kind != UnitKind::timer) continue;
        const UnitId unitId = static_cast<UnitId>(&unit - w.units.data());
        auto& runtime = Runtime::get();
        const WindowId loads = unit.description->settings.loads;
        const TickMaker makeTicks = [&runtime, id, loads](std::function<void()> onTick) {
            return makePreparingTimer(*runtime.clock, id, loads, std::move(onTick));
        };
        std::function<void()> raiseTick = [id, unitId] {
            auto& r = Runtime::get();
            LoadedWindow* tw = r.find(id);
            if (tw && !tw->destroying) r.raise(id, unitId, event::tick);
        };
        auto decorator = runtime.timerDecorators.find({id, unitId});
        unit.timer = decorator == runtime.timerDecorators.end() ? makeTicks(std::move(raiseTick))
                                                                : decorator->second(makeTicks, std::move(raiseTick));
        setTimerInterval(unit, unit.description->settings.interval);
    }
}

// Creation, then position-changed and size-changed, each only while the
// window is still loaded. Events are raised from here on, never while the
// units were created.
void raiseLoadEvents(LoadedWindow& w) {
    auto& runtime = Runtime::get();
    const WindowId id = w.id;
    w.eventsOn = true;
    for (int event : {event::creation, event::positionChanged, event::sizeChanged}) {
        if (!runtime.find(id)) return;
        runtime.raise(id, kWindowUnit, event);
    }
}

// Shown if its form says so and no destroy request waits; a modal window is
// raised and activated too.
void showLoaded(LoadedWindow& w, bool modal) {
    if (!w.form->window.visible || w.destroying) return;
    w.wantVisible = true;
    w.host->show();
    if (modal) {
        w.host->raise();
        w.host->activateWindow();
    }
}

void disableOthers(LoadedWindow& modal) {
    auto& runtime = Runtime::get();
    for (auto& [id, other] : runtime.windows) {
        if (id == modal.id || !other->host) continue;
        modal.disabledOthers.emplace_back(id, other->host->isEnabled());
        other->host->setEnabled(false);
    }
}

}  // namespace
}  // namespace detail

using detail::Runtime;

void initialise(std::vector<const FormDescription*> forms, Resources resources) {
    auto& runtime = Runtime::get();
    for (const FormDescription* form : forms) runtime.forms[form->id] = form;
    // Qt's timers and loops, unless a test installed a clock of its own.
    if (!runtime.clock) runtime.clock = detail::makeQtClock();
    // Qt's pixmap cache, filled when a window gets its icon, is flushed by a
    // timer every 30 s for as long as it holds anything: a wake-up while
    // the program only waits for its hour. The few icons it would keep are
    // cheap to make again.
    QPixmapCache::setCacheLimit(0);
    detail::useErrorBoxText(resources.errorBoxText);
    const QIcon icon = detail::alphaIcon(resources.windowIcon);
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
    if (!runtime.initialised) {
        detail::watchPrimaryScreen();
        // Once the start window is up, not before: start-up stays quick.
        QTimer::singleShot(1000, qApp, [forms] { detail::warmUpFonts(forms); });
    }
    runtime.initialised = true;
}

void registerExitRoutine(void (*routine)()) { Runtime::get().exitRoutine = routine; }

void loadStartWindow(WindowId window) {
    if (!Runtime::get().forms.count(window) || !loadWindow(window, std::nullopt, false)) fatalError("载入启动窗口失败");
}

void runMessageLoop() {
    auto& runtime = Runtime::get();
    if (runtime.windows.empty()) return;
    runtime.loopEntered = true;
    runtime.clock->run([&runtime] { return runtime.quitPending; });
}

bool loadWindow(WindowId id, std::optional<WindowId> /*parent*/, bool modal) {
    auto& runtime = Runtime::get();
    if (detail::LoadedWindow* loaded = runtime.find(id)) {
        detail::bringForward(*loaded);
        return true;
    }
    auto formIt = runtime.forms.find(id);
    if (formIt == runtime.forms.end()) return false;

    // Built a moment ago by the timer whose tick loads it, or built now.
    auto created = detail::takePrepared(id);
    if (!created) created = detail::createWindow(*formIt->second);
    detail::LoadedWindow& w = *created;
    runtime.windows[id] = std::move(created);
    detail::armTimers(w);
    if (modal) detail::platform::hideFromTaskbar(detail::topLevel(w.host));
    if (w.host->windowTitle().isEmpty()) detail::platform::hideName(detail::topLevel(w.host));
    detail::raiseLoadEvents(w);
    detail::LoadedWindow* live = runtime.find(id);
    if (!live) return true;
    detail::showLoaded(*live, modal);
    detail::tellWindow(id, true);
    if (!modal) return true;

    detail::disableOthers(*live);
    // What happens in the modal window's loop is not the click's doing.
    const std::optional<Millis> moment = std::exchange(runtime.inputMoment, std::nullopt);
    runtime.clock->run([&runtime, id] { return !runtime.find(id) || runtime.quitPending; });
    runtime.inputMoment = moment;
    return true;
}

void destroy(WindowId id, Closed why) {
    auto& runtime = Runtime::get();
    detail::LoadedWindow& w = runtime.require(id);
    if (w.destroying) return;
    w.destroying = true;
    w.closedBy = why;
    // No tick of this window is handled after the request.
    for (detail::Unit& u : w.units)
        if (u.timer) u.timer->disarm();
    QMetaObject::invokeMethod(
        qApp, [id] { Runtime::get().finishDestroy(id); }, Qt::QueuedConnection);
}

bool isLoaded(WindowId id) { return Runtime::get().find(id) != nullptr; }

std::uintptr_t windowHandle(UnitRef ref) {
    detail::LoadedWindow& w = Runtime::get().require(ref.window);
    if (ref.unit == kWindowUnit) return static_cast<std::uintptr_t>(w.host->winId());
    detail::Unit& unit = Runtime::get().require(ref);
    return unit.widget ? static_cast<std::uintptr_t>(unit.widget->winId()) : 0;
}

void placeAlwaysOnTop(std::uintptr_t handle) {
    // A stale handle finds no window and does nothing.
    for (auto& [id, w] : Runtime::get().windows)
        if (w->host && w->host->internalWinId() && static_cast<std::uintptr_t>(w->host->internalWinId()) == handle) {
            const bool coversPrimaryScreen =
                w->form->window.border == Border::none && w->reported == Rect{0, 0, screenWidth(), screenHeight()};
            if (detail::platform::keepAbove(detail::topLevel(w->host), coversPrimaryScreen)) return;
            // Qt hides a window whose flags change: a shown one is shown again.
            const bool shown = w->host->isVisible();
            w->host->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (shown) w->host->show();
            return;
        }
}

Millis now() { return Runtime::get().clock->now(); }

Millis armedFrom() {
    auto& runtime = Runtime::get();
    return runtime.armedFrom(*runtime.clock);
}

std::unique_ptr<TickSource> makeTimer(std::function<void()> onTick) {
    return Runtime::get().clock->makeTickSource(std::move(onTick));
}

void decorateTimer(UnitRef unit, TimerDecorator decorator) {
    auto& decorators = Runtime::get().timerDecorators;
    if (decorator)
        decorators[{unit.window, unit.unit}] = std::move(decorator);
    else
        decorators.erase({unit.window, unit.unit});
}

int observeWindows(WindowObserver observer) {
    auto& runtime = Runtime::get();
    const int number = ++runtime.lastObserver;
    if (observer) runtime.windowObservers.emplace(number, std::move(observer));
    return number;
}

void stopObservingWindows(int observer) { Runtime::get().windowObservers.erase(observer); }

void holdClosed(WindowId window, std::function<bool()> holds) {
    auto& closeHolds = Runtime::get().closeHolds;
    if (holds)
        closeHolds[window] = std::move(holds);
    else
        closeHolds.erase(window);
}

}  // namespace rt
