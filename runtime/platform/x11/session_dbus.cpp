// Linux desktops over D-Bus: sleep and resume from logind, the lock from the
// session's screensaver, and the notice before a break from the
// freedesktop notification service. Where a bus or a service is missing,
// nothing is watched or shown and nothing fails.
#include "../../schedule_platform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QVariantMap>

namespace rt::detail::platform {
namespace {

class SignalWatch final : public QObject, public Watch {
    Q_OBJECT
public:
    explicit SignalWatch(std::function<void(bool)> onChange) : m_onChange(std::move(onChange)) {}

public slots:
    void changed(bool on) { m_onChange(on); }

private:
    std::function<void(bool)> m_onChange;
};

// The screensaver interfaces that tell when the screen locks: KDE's and
// Xfce's freedesktop one, GNOME's, and Xfce's own.
struct ScreenSaver {
    const char* path;
    const char* interface;
};
constexpr ScreenSaver kScreenSavers[] = {
    {"/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/ScreenSaver", "org.freedesktop.ScreenSaver"},
    {"/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
    {"/org/xfce/ScreenSaver", "org.xfce.ScreenSaver"},
};

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// The notification shown now: its id once the service has answered, and
// whether it was withdrawn before that.
struct Notice {
    uint id = 0;
    bool pending = false;
    bool withdrawnWhilePending = false;
};

Notice& notice() {
    static Notice n;
    return n;
}

void closeNotification(uint id) {
    QDBusMessage close = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                        QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection::sessionBus().asyncCall(close);
}

}  // namespace

std::unique_ptr<Watch> watchSleep(std::function<void(bool)> onChange) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    auto watch = std::make_unique<SignalWatch>(std::move(onChange));
    if (!bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                     watch.get(), SLOT(changed(bool))))
        return nullptr;
    return watch;
}

std::unique_ptr<Watch> watchLock(std::function<void(bool)> onChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    auto watch = std::make_unique<SignalWatch>(std::move(onChange));
    bool any = false;
    // From whichever service sends it: the screensaver's name differs by
    // desktop.
    for (const ScreenSaver& saver : kScreenSavers)
        any |= bus.connect(QString(), QString::fromLatin1(saver.path), QString::fromLatin1(saver.interface),
                           QStringLiteral("ActiveChanged"), watch.get(), SLOT(changed(bool)));
    return any ? std::move(watch) : nullptr;
}

void showNotice(const std::string& title, const std::string& body, int seconds) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    Notice& n = notice();
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("Notify"));
    notify << QStringLiteral("Pauzio") << n.id << QStringLiteral("pauzio") << QString::fromStdString(title)
           << QString::fromStdString(body) << QStringList() << QVariantMap() << seconds * 1000;
    n.pending = true;
    n.withdrawnWhilePending = false;
    // Asynchronous: a service that is slow or absent never holds up the
    // program; an error reply just means no notice.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        Notice& now = notice();
        now.pending = false;
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError())
            return;
        now.id = reply.value();
        if (now.withdrawnWhilePending) {
            closeNotification(now.id);
            now.id = 0;
        }
    });
}

void withdrawNotice() {
    Notice& n = notice();
    if (n.pending) {
        n.withdrawnWhilePending = true;
        return;
    }
    if (n.id == 0)
        return;
    closeNotification(n.id);
    n.id = 0;
}

}  // namespace rt::detail::platform

#include "session_dbus.moc"
