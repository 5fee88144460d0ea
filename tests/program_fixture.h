// Runs the whole program, as shipped, through simulated time on the
// offscreen platform, and finds its windows' widgets by their form names.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QtTest>
#include <functional>
#include <vector>

#include "main_form.h"
#include "rest_form.h"
#include "runtime.h"
#include "simulated_time.h"
#include "start_up.h"
#include "status_line.h"
#include "test_seams.h"
#include "wall_clock_start.h"

using rt::sim::hour;
using rt::sim::Millis;
using rt::sim::minute;
using rt::sim::second;

inline QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}
inline QWidget* mainHost() { return topLevel("mainWindow"); }
inline QWidget* restHost() { return topLevel("restWindow"); }
inline QPushButton* startStopButton() { return mainHost()->findChild<QPushButton*>(QStringLiteral("按钮1")); }

// The tray icons that exist: each is a child of its window.
inline int trayIconCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += static_cast<int>(w->findChildren<QSystemTrayIcon*>().size());
    return count;
}

// What the tray does when the main window's icon is clicked: the icon's own
// signal.
inline void activateTrayIcon(QSystemTrayIcon::ActivationReason reason) {
    QSystemTrayIcon* icon = mainHost()->findChild<QSystemTrayIcon*>();
    QVERIFY2(icon, "the main window has no tray icon");
    emit icon->activated(reason);
}

class ProgramRun {
public:
    ProgramRun() {
        rt::sim::enable();
        rt::testing::reset();
        m_t0 = rt::sim::now();
        // The wall clock runs with the simulated one from 08:00 UTC.
        reminder::setWallClock([t0 = m_t0](Millis at) { return wallAt(at, t0); });
        rt::testing::setWindowObserver([this](rt::WindowId id, bool loaded) {
            if (id == rest::kWindowId) (loaded ? opened : closed).push_back(rt::sim::now() - m_t0);
            if (loaded && id == rest::kWindowId && onRestOpened) onRestOpened();
        });
    }
    ~ProgramRun() {
        reminder::setWallClock(nullptr);
        rt::testing::setWindowObserver(nullptr);
        rt::testing::reset();
    }

    // A step at a time relative to the start of the run.
    void at(Millis t, std::function<void()> step) { rt::sim::at(m_t0 + t, std::move(step)); }
    // A step some time after now, from inside another step.
    void after(Millis dt, std::function<void()> step) { rt::sim::at(rt::sim::now() + dt, std::move(step)); }
    void clickStartStop(Millis t) {
        at(t, [] { startStopButton()->click(); });
    }

    // Starts the program; it runs until `end` or until its last window goes.
    int run(Millis end) {
        rt::sim::endAt(m_t0 + end);
        return app::startUp();
    }

    Millis elapsed() const { return rt::sim::now() - m_t0; }

    std::vector<Millis> opened, closed;  // rest window loads and ends, relative
    std::function<void()> onRestOpened;

private:
    Millis m_t0 = 0;
};
