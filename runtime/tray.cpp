// The tray icon of a window on QSystemTrayIcon (StatusNotifierItem over
// D-Bus where a host runs, XEmbed otherwise).
#include "ico.h"
#include "internal.h"
#include "runtime.h"
#include "test_seams.h"
#include "text_limits.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace rt {
namespace {

using detail::Runtime;

std::optional<bool> g_trayOverride;

bool trayAvailable() { return g_trayOverride.value_or(QSystemTrayIcon::isSystemTrayAvailable()); }

// Qt docks an XEmbed icon as a widget of this class; a StatusNotifierItem
// has none.
bool trayIsXEmbed() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QSystemTrayIconSys"))
            return true;
    return false;
}

int notificationCode(QSystemTrayIcon::ActivationReason reason, bool xembed) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // A StatusNotifierItem host never reports a double-click, only one
        // "activate": taken as a double-click, or the window could never
        // come back there.
        return xembed ? tray::click : tray::doubleClick;
    case QSystemTrayIcon::DoubleClick: return tray::doubleClick;
    case QSystemTrayIcon::Context: return tray::rightClick;
    default: return 0;
    }
}

}  // namespace

std::string cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t end = maxBytes;
    // Back off continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

namespace detail {

void removeTray(LoadedWindow& w) {
    if (w.tray) {
        w.tray->hide();
        w.tray.reset();
    }
}

}  // namespace detail

bool trayIcon(WindowId id, std::optional<std::span<const unsigned char>> icon, std::optional<std::string_view> tip) {
    detail::LoadedWindow& w = Runtime::get().require(id);
    if (!icon && !tip) {
        detail::removeTray(w);
        return false;
    }
    if (!w.tray) {
        w.tray = std::make_unique<QSystemTrayIcon>();
        QObject::connect(w.tray.get(), &QSystemTrayIcon::activated, [id](QSystemTrayIcon::ActivationReason reason) {
            if (const int code = notificationCode(reason, trayIsXEmbed()))
                Runtime::get().raise(id, kWindowUnit, event::trayNotification, code);
        });
    }
    // Replaced in place: the same icon slot, a new image and tip. The tray
    // shows the small image with alpha, never an 8-bit one.
    if (icon)
        w.tray->setIcon(detail::alphaIcon(*icon, 16));
    if (tip) {
        QString text = QString::fromStdString(cutToBytes(*tip, kTrayTipBytes));
        w.tray->setToolTip(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    w.tray->show();
    return trayAvailable();
}

namespace testing {

void overrideTrayAvailable(std::optional<bool> available) { g_trayOverride = available; }

int trayIconCount() {
    int count = 0;
    for (auto& [id, w] : Runtime::get().windows)
        count += w->tray ? 1 : 0;
    return count;
}

void notifyTray(WindowId window, int code) { Runtime::get().raise(window, kWindowUnit, event::trayNotification, code); }

int trayNotificationCode(int qtReason, bool xembed) {
    return notificationCode(static_cast<QSystemTrayIcon::ActivationReason>(qtReason), xembed);
}

}  // namespace testing

}  // namespace rt
