// Opening the settings window, once at a time.
#include "settings_window.h"

#include <QEventLoop>
#include <QPointer>
#include <chrono>

#include "settings_dialog.h"
#include "status_line.h"

namespace reminder {
namespace {

QPointer<detail::SettingsDialog>& openWindow() {
    static QPointer<detail::SettingsDialog> window;
    return window;
}

}  // namespace

void openSettingsWindow(const SettingsWindowHooks& hooks) {
    QPointer<detail::SettingsDialog>& window = openWindow();
    if (!window) {
        window = new detail::SettingsDialog(hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        window->refreshReminderLine();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void remakeSettingsWindow() {
    QPointer<detail::SettingsDialog>& window = openWindow();
    if (!window || !window->isVisible() || window->edited()) return;
    const SettingsWindowHooks hooks = window->hooks();
    const QPoint at = window->pos();
    delete window.data();
    openSettingsWindow(hooks);
    window->move(at);
}

void runSettingsWindow(const SettingsWindowHooks& hooks) {
    openSettingsWindow(hooks);
    QEventLoop loop;
    QObject::connect(openWindow().data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace reminder
