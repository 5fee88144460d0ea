// Where Qt's tray is either an XEmbed icon or a StatusNotifierItem: only the
// XEmbed icon, docked as a widget of Qt's own class, reports double-clicks.
#include <QApplication>
#include <QWidget>

#include "../tray_clicks.h"

namespace rt::detail::platform {

bool trayReportsDoubleClicks() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->inherits("QSystemTrayIconSys")) return true;
    return false;
}

}  // namespace rt::detail::platform
