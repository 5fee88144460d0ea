// The runtime's own state: loaded windows, their units and the loops.
#pragma once

#include <QGuiApplication>
#include <QMargins>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "clock.h"
#include "form.h"
#include "platform/display_lost.h"
#include "platform/input_age.h"
#include "platform/window_stacking.h"
#include "window_host.h"

namespace rt::detail {

struct Unit {
    const UnitDescription* description = nullptr;
    QWidget* widget = nullptr;  // owned by the window; null for timers
    std::unique_ptr<TickSource> timer;
    int interval = 0;
};

struct LoadedWindow {
    WindowId id = 0;
    const FormDescription* form = nullptr;
    QPointer<WindowHost> host;
    std::vector<Unit> units;  // units[0] stands for the window itself

    bool eventsOn = false;                // off while the units are being created
    bool destroying = false;              // a destroy request is pending
    Closed closedBy = Closed::byProgram;  // why, once it is
    bool wantVisible = false;
    bool applyingGeometry = false;  // the runtime itself is moving the window

    // The rectangle last reported through the position and size events,
    // outer (frame included), and whether it was minimised then.
    Rect reported;
    bool reportedMinimised = false;
    // Minimised or hidden since the last report: shown again, the window is
    // put back at the reported rectangle.
    bool restorePending = false;
    QMargins frame;  // the window manager's frame, once known

    // Windows this modal window disabled, with their earlier enabled state.
    std::vector<std::pair<WindowId, bool>> disabledOthers;

    // A child of the host, so it goes with the window at the latest; so
    // does its menu.
    QPointer<QSystemTrayIcon> tray;
    QPointer<QMenu> trayMenu;
    std::string trayTip;  // as the handlers gave it, cut
};

class Runtime {
public:
    static Runtime& get();

    std::map<WindowId, const FormDescription*> forms;
    std::map<WindowId, std::unique_ptr<LoadedWindow>> windows;
    std::unique_ptr<Clock> clock;
    void (*exitRoutine)() = nullptr;
    bool initialised = false;
    bool eventsEnabled = true;
    bool loopEntered = false;
    bool quitPending = false;
    std::function<bool()> trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    std::function<int(int)> rewriteInterval = nullptr;
    // How long ago an input event with this stamp happened, if known.
    std::function<std::optional<Millis>(unsigned long)> inputAge = platform::inputEventAge;
    // While a click from the person is handled: when it happened, on the
    // clock. A timer armed by its handler counts from then.
    std::optional<Millis> inputMoment;
    // The moment a grid armed now on this clock counts from.
    Millis armedFrom(Clock& on) const;
    // Set: the JPEG every window with a background picture shows instead of
    // its own (empty: one that cannot be decoded). Tests only.
    std::optional<std::span<const unsigned char>> pictureOverride;
    // The layers above: decorators of units' timers, the windows' observer.
    std::map<std::pair<WindowId, UnitId>, TimerDecorator> timerDecorators;
    std::map<int, WindowObserver> windowObservers;
    int lastObserver = 0;
    std::map<WindowId, std::function<std::vector<TrayMenuItem>()>> trayMenus;
    std::map<WindowId, std::function<std::string()>> trayTipLines;
    std::map<WindowId, std::function<bool()>> closeHolds;

    LoadedWindow* find(WindowId id);
    LoadedWindow& require(WindowId id);  // fatal error if not loaded
    Unit& require(UnitRef ref);

    void raise(WindowId id, UnitId unit, int event, std::int32_t argument = 0);
    void requestQuit();
    void finishDestroy(WindowId id);
    // Destroys every window at once, raising nothing (shut-down, tests).
    void destroyAllNow();
    void requestClose(WindowId id);

    // Compares the window's live geometry with what was last reported and
    // raises position-changed, then size-changed, for what differs.
    void syncGeometry(WindowId id);
    Rect liveOuter(const LoadedWindow& w) const;
    // Raises position-changed, then size-changed if the window is still
    // loaded, for what changed.
    void raiseGeometryEvents(WindowId id, bool positionChanged, bool sizeChanged);
};

// The platform seam's view of a top-level widget; its native window is made
// if it has none yet. Qt's offscreen platform makes up its windows' ids:
// they name no window of the desktop, and on Windows one of them can name
// another window there (a handle's high word may be left out), so the
// seam gets none.
inline platform::TopLevel topLevel(QWidget* window) {
    const WId id = window->winId();
    static const bool madeUp = QGuiApplication::platformName() == QLatin1String("offscreen");
    return {madeUp ? 0 : static_cast<platform::NativeWindow>(id), window->windowHandle()};
}
// The platform seam stops whatever it does for a window before it goes; one
// that never had a native window is none of its business.
inline void forgetTopLevel(QWidget* window) {
    if (window->internalWinId()) platform::forget(topLevel(window));
}

void setTimerInterval(Unit& unit, int interval);
// Tells the observer of windows that one was shown or has gone.
void tellWindow(WindowId id, bool shown, Closed why = Closed::byProgram);
// The client rectangle on the desktop for an outer rectangle in window
// coordinates (origin at the primary screen's corner).
QRect clientRectFor(const Rect& outer, const QMargins& frame);
// Moves and sizes the window to an outer rectangle, raising nothing.
void applyOuter(LoadedWindow& w, const Rect& outer);
void watchPrimaryScreen();
void useErrorBoxText(std::string (*errorBoxText)(std::string_view text));

// Building the Qt side of a window (window_host.cpp).
std::unique_ptr<LoadedWindow> createWindow(const FormDescription& form);
void warmUpFonts(const std::vector<const FormDescription*>& forms);
void setLabelText(QWidget* label, const std::string& text);
std::string labelText(const QWidget* label);

// The tray (tray.cpp).
void removeTray(LoadedWindow& w);
void applyTrayMenu(LoadedWindow& w);
void applyTrayTip(LoadedWindow& w);
// The tray notification code for a Qt activation reason, on a tray that
// reports its own double-clicks (XEmbed, Windows) or one that reports only
// "activate" (a StatusNotifierItem host); 0 for none.
int trayNotificationCode(QSystemTrayIcon::ActivationReason reason, bool trayReportsDoubleClicks);

}  // namespace rt::detail
