// The test seams of test_seams.h, on the runtime's injection point and its
// internal state, and on Qt's events of the windows' widgets.
#include "test_seams.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <set>
#include <utility>

#include "clock.h"
#include "internal.h"
#include "jpeg_decoder.h"
#include "preparation.h"
#include "simulated_time.h"

namespace rt::testing {
namespace {

using detail::Runtime;

std::optional<bool> g_trayAvailable;
std::function<void(WindowId, bool)> g_observer;

detail::LoadedWindow* windowOf(QObject* object) {
    for (auto& [id, w] : Runtime::get().windows)
        if (w->host == object) return w.get();
    return nullptr;
}

// Sees each window's first show, before its first paint, and its end.
class WindowWatcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !m_seen.count(watched))
            if (detail::LoadedWindow* w = windowOf(watched)) firstShow(*w);
        return false;
    }

private:
    void firstShow(detail::LoadedWindow& w) {
        QObject* host = w.host;
        const WindowId id = w.id;
        m_seen.insert(host);
        connect(host, &QObject::destroyed, this, [this, host, id] {
            m_seen.erase(host);
            if (g_observer) g_observer(id, false);
        });
        if (g_observer) g_observer(id, true);
    }

    std::set<QObject*> m_seen;
};

void watchWindows() {
    static WindowWatcher* watcher = nullptr;
    if (watcher) return;
    watcher = new WindowWatcher;
    QCoreApplication::instance()->installEventFilter(watcher);
}

// Before the application object exists, the watcher starts with it.
void watchWindowsOnceRunning() {
    if (QCoreApplication::instance())
        watchWindows();
    else
        qAddPreRoutine(watchWindows);
}

}  // namespace

void overrideTrayAvailable(std::optional<bool> available) {
    g_trayAvailable = available;
    detail::install(
        {.trayAvailable = [] { return g_trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable()); }});
}

void overrideInputAge(std::function<std::optional<std::int64_t>(unsigned long)> age) {
    Runtime::get().inputAge = age ? std::move(age) : detail::platform::inputEventAge;
}

void setWindowObserver(std::function<void(WindowId, bool)> observer) {
    g_observer = std::move(observer);
    watchWindowsOnceRunning();
}

void reset() {
    auto& runtime = Runtime::get();
    QCoreApplication::sendPostedEvents();
    runtime.destroyAllNow();
    detail::forgetPreparations();
    sim::clearSchedule();
    runtime.quitPending = false;
    runtime.loopEntered = false;
    runtime.eventsEnabled = true;
}

void rewriteIntervals(std::function<int(int)> rewrite) { detail::install({.rewriteInterval = std::move(rewrite)}); }

void overridePicture(std::optional<std::span<const unsigned char>> picture) {
    Runtime::get().pictureOverride = picture;
}

void setLaunch(const reminder::Launch& launch) { reminder::setLaunch(launch); }

}  // namespace rt::testing
