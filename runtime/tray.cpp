// The tray icon of a window on QSystemTrayIcon (StatusNotifierItem over
// D-Bus where a host runs, XEmbed otherwise; the Windows notification area).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "ico.h"
#include "internal.h"
#include "platform/tray_clicks.h"
#include "runtime.h"
#include "text_limits.h"

namespace rt {
namespace {

using detail::Runtime;

}  // namespace

namespace detail {

int trayNotificationCode(QSystemTrayIcon::ActivationReason reason, bool trayReportsDoubleClicks) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            // A StatusNotifierItem host never reports a double-click, only one
            // "activate": taken as a double-click, or the window could never
            // come back there.
            return trayReportsDoubleClicks ? tray::click : tray::doubleClick;
        case QSystemTrayIcon::DoubleClick:
            return tray::doubleClick;
        case QSystemTrayIcon::Context:
            return tray::rightClick;
        default:
            return 0;
    }
}

}  // namespace detail

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Back off continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

namespace detail {

void removeTray(LoadedWindow& w) {
    if (w.tray) {
        w.tray->hide();
        delete w.tray.data();
    }
    delete w.trayMenu.data();
}

// The tip as the handlers gave it, then the line of the layer above if it
// has one.
void applyTrayTip(LoadedWindow& w) {
    if (!w.tray) return;
    QString text = QString::fromStdString(w.trayTip);
    auto& lines = Runtime::get().trayTipLines;
    if (auto line = lines.find(w.id); line != lines.end()) text += QChar('\n') + QString::fromStdString(line->second());
    w.tray->setToolTip(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The menu of the window's tray icon, as its builder says, filled each time
// it opens (the first line may tell the time of the next break).
void applyTrayMenu(LoadedWindow& w) {
    if (!w.tray) return;
    auto& menus = Runtime::get().trayMenus;
    auto found = menus.find(w.id);
    if (found == menus.end()) {
        w.tray->setContextMenu(nullptr);
        delete w.trayMenu.data();
        return;
    }
    if (!w.trayMenu) {
        w.trayMenu = new QMenu(w.host);
        w.trayMenu->setObjectName(QStringLiteral("trayMenu"));
        const WindowId id = w.id;
        QObject::connect(w.trayMenu, &QMenu::aboutToShow, w.trayMenu, [id] {
            LoadedWindow* live = Runtime::get().find(id);
            auto builder = Runtime::get().trayMenus.find(id);
            if (!live || !live->trayMenu || builder == Runtime::get().trayMenus.end()) return;
            live->trayMenu->clear();
            // The tip's line is read where the menu is: both tell the state.
            applyTrayTip(*live);
            for (const TrayMenuItem& item : builder->second()) {
                if (item.text.empty()) {
                    live->trayMenu->addSeparator();
                    continue;
                }
                QAction* action = live->trayMenu->addAction(QString::fromStdString(item.text));
                action->setEnabled(item.enabled);
                // After the menu has closed: a choice may end the window
                // that owns the menu.
                if (item.chosen)
                    QObject::connect(action, &QAction::triggered, action, [chosen = item.chosen] {
                        QMetaObject::invokeMethod(qApp, chosen, Qt::QueuedConnection);
                    });
            }
        });
        // Filled once now too: a tray host may read the menu before it opens.
        emit w.trayMenu->aboutToShow();
    }
    w.tray->setContextMenu(w.trayMenu);
}

}  // namespace detail

namespace {

// A new icon in the window's tray slot, with its menu if it has one; shown
// by the caller.
void makeTray(detail::LoadedWindow& w) {
    const WindowId id = w.id;
    w.tray = new QSystemTrayIcon(w.host);
    QObject::connect(w.tray, &QSystemTrayIcon::activated, [id](QSystemTrayIcon::ActivationReason reason) {
        if (const int code = detail::trayNotificationCode(reason, detail::platform::trayReportsDoubleClicks()))
            Runtime::get().raise(id, kWindowUnit, event::trayNotification, code);
    });
    detail::applyTrayMenu(w);
}

}  // namespace

bool trayIcon(WindowId id, std::optional<std::span<const unsigned char>> icon, std::optional<std::string_view> tip) {
    detail::LoadedWindow& w = Runtime::get().require(id);
    if (!icon && !tip) {
        detail::removeTray(w);
        return false;
    }
    if (!w.tray) makeTray(w);
    // Replaced in place: the same icon slot, a new image and tip. The tray
    // shows the small image with alpha, never an 8-bit one.
    if (icon) w.tray->setIcon(detail::alphaIcon(*icon, 16));
    if (tip) {
        w.trayTip = cutToBytes(*tip, kTrayTipBytes);
        detail::applyTrayTip(w);
    }
    w.tray->show();
    return Runtime::get().trayAvailable();
}

bool trayIconShown(WindowId window) {
    const detail::LoadedWindow* w = Runtime::get().find(window);
    return w && w->tray && w->tray->isVisible();
}

void setTrayMenu(WindowId window, std::function<std::vector<TrayMenuItem>()> build) {
    auto& runtime = Runtime::get();
    const bool menu = bool(build);
    if (menu)
        runtime.trayMenus[window] = std::move(build);
    else
        runtime.trayMenus.erase(window);
    detail::LoadedWindow* w = runtime.find(window);
    if (!w) return;
    if (!w->tray || bool(w->trayMenu) == menu) {
        // The menu is filled from the builder each time it opens.
        detail::applyTrayMenu(*w);
        return;
    }
    // A menu given to or taken from an icon that is up: a StatusNotifierItem
    // host reads whether the item has a menu only when the item comes, so
    // the icon comes again, as it was, with or without one.
    const QIcon icon = w->tray->icon();
    const QString tip = w->tray->toolTip();
    const bool shown = w->tray->isVisible();
    detail::removeTray(*w);
    makeTray(*w);
    w->tray->setIcon(icon);
    w->tray->setToolTip(tip);
    if (shown) w->tray->show();
}

void setTrayTipLine(WindowId window, std::function<std::string()> build) {
    auto& runtime = Runtime::get();
    if (build)
        runtime.trayTipLines[window] = std::move(build);
    else
        runtime.trayTipLines.erase(window);
    if (detail::LoadedWindow* w = runtime.find(window)) detail::applyTrayTip(*w);
}

void refreshTrayTips() {
    auto& runtime = Runtime::get();
    for (const auto& [window, build] : runtime.trayTipLines)
        if (detail::LoadedWindow* w = runtime.find(window)) detail::applyTrayTip(*w);
}

}  // namespace rt
