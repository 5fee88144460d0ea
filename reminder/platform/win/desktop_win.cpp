// Windows: the notice before a break is a tray balloon; no do-not-disturb
// is read.
#include <QApplication>
#include <QSystemTrayIcon>
#include <memory>

#include "../desktop.h"

namespace reminder::platform {
namespace {

std::unique_ptr<QSystemTrayIcon>& balloonIcon() {
    static std::unique_ptr<QSystemTrayIcon> icon;
    return icon;
}

}  // namespace

bool doNotDisturb() { return false; }
std::unique_ptr<Watch> watchDoNotDisturb(std::function<void(bool)>) { return nullptr; }

// A balloon has no buttons: the actions are left out.
void showNotice(const std::string& title, const std::string& body, int seconds, const std::vector<NoticeAction>&,
                std::function<void(const std::string&)>) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    auto& icon = balloonIcon();
    if (!icon) {
        icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        icon->show();
    }
    icon->showMessage(QString::fromStdString(title), QString::fromStdString(body), QSystemTrayIcon::Information,
                      seconds * 1000);
}

void withdrawNotice() {
    // Hiding the icon takes its balloon with it.
    balloonIcon().reset();
}

}  // namespace reminder::platform
