// The tray icon of a window on QSystemTrayIcon (StatusNotifierItem over
// D-Bus where a host runs, XEmbed otherwise).
#include <QApplication>
#include <QSystemTrayIcon>

#include "ico.h"
#include "internal.h"
#include "runtime.h"
#include "text_limits.h"

namespace rt {
namespace {

using detail::Runtime;

// Qt docks an XEmbed icon as a widget of this class; a StatusNotifierItem
// has none.
bool trayIsXEmbed() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QSystemTrayIconSys")) return true;
    return false;
}

}  // namespace

namespace detail {

int trayNotificationCode(QSystemTrayIcon::ActivationReason reason, bool xembed) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            // A StatusNotifierItem host never reports a double-click, only one
            // "activate": taken as a double-click, or the window could never
            // come back there.
            return xembed ? tray::click : tray::doubleClick;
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
}

}  // namespace detail

bool trayIcon(WindowId id, std::optional<std::span<const unsigned char>> icon, std::optional<std::string_view> tip) {
    detail::LoadedWindow& w = Runtime::get().require(id);
    if (!icon && !tip) {
        detail::removeTray(w);
        return false;
    }
    if (!w.tray) {
        w.tray = new QSystemTrayIcon(w.host);
        QObject::connect(w.tray, &QSystemTrayIcon::activated, [id](QSystemTrayIcon::ActivationReason reason) {
            if (const int code = detail::trayNotificationCode(reason, trayIsXEmbed()))
                Runtime::get().raise(id, kWindowUnit, event::trayNotification, code);
        });
    }
    // Replaced in place: the same icon slot, a new image and tip. The tray
    // shows the small image with alpha, never an 8-bit one.
    if (icon) w.tray->setIcon(detail::alphaIcon(*icon, 16));
    if (tip) {
        QString text = QString::fromStdString(cutToBytes(*tip, kTrayTipBytes));
        w.tray->setToolTip(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    w.tray->show();
    return Runtime::get().trayAvailable();
}

}  // namespace rt
