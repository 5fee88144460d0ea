// Windows: the notice before a break is a tray balloon. Idle, sleep and
// lock are not watched here yet.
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

std::unique_ptr<Watch> watchIdle(int, std::function<void(bool)>) { return nullptr; }
std::unique_ptr<Watch> watchSleep(std::function<void(bool)>) { return nullptr; }
std::unique_ptr<Watch> watchLock(std::function<void(bool)>) { return nullptr; }
bool presenting() { return false; }
std::unique_ptr<Watch> watchPresentingEnds(std::function<void()>) { return nullptr; }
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
