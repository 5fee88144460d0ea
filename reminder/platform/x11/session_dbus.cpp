// Linux desktops over D-Bus: sleep and resume from logind (which also ends
// a sleep when logind leaves the bus), the lock from the session's
// screensaver, idle time from GNOME's idle monitor (for Wayland sessions),
// and the notice before a break from the freedesktop notification service.
// Where a bus or a service is missing, nothing is watched or shown and
// nothing fails.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QVariantMap>

#include "../desktop.h"
#include "buses.h"

namespace reminder::platform {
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

const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kIdleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kIdleMonitorPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");

// Two watches of GNOME's idle monitor: one that fires each time the idle
// time crosses the threshold, and, once idle, a one-shot one for the next
// input. The monitor wakes the program only then.
class IdleMonitorWatch final : public QObject, public Watch {
    Q_OBJECT
public:
    IdleMonitorWatch(int thresholdMs, std::function<void(bool)> onChange)
        : m_bus(QDBusConnection::sessionBus()), m_onChange(std::move(onChange)) {
        m_bus.connect(kIdleMonitor, kIdleMonitorPath, kIdleMonitor, QStringLiteral("WatchFired"), this,
                      SLOT(fired(uint)));
        QDBusMessage add = call(QStringLiteral("AddIdleWatch"));
        add << static_cast<qulonglong>(thresholdMs);
        addWatch(add, &m_idleWatch);
    }
    ~IdleMonitorWatch() override {
        for (uint id : {m_idleWatch, m_activeWatch})
            if (id != 0) {
                QDBusMessage remove = call(QStringLiteral("RemoveWatch"));
                remove << id;
                m_bus.asyncCall(remove);
            }
    }

public slots:
    void fired(uint id) {
        if (id == 0) return;
        if (id == m_idleWatch && m_activeWatch == 0 && !m_idle) {
            m_idle = true;
            addWatch(call(QStringLiteral("AddUserActiveWatch")), &m_activeWatch);
            m_onChange(true);
        } else if (id == m_activeWatch) {
            m_activeWatch = 0;  // a user-active watch fires once and is gone
            m_idle = false;
            m_onChange(false);
        }
    }

private:
    static QDBusMessage call(const QString& method) {
        return QDBusMessage::createMethodCall(kIdleMonitor, kIdleMonitorPath, kIdleMonitor, method);
    }

    // Asynchronous: the id arrives later; a watch that fires before its id
    // is known cannot be told apart, and none fires that soon.
    void addWatch(const QDBusMessage& message, uint* id) {
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [id](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<uint> reply = *call;
            if (!reply.isError()) *id = reply.value();
        });
    }

    QDBusConnection m_bus;
    std::function<void(bool)> m_onChange;
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    bool m_idle = false;
};

// The screensaver interfaces that tell when the screen locks: KDE's and
// Xfce's freedesktop one, GNOME's, and Xfce's own. Each is sent by the
// program that owns the bus name of the same spelling.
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
    std::function<void(const std::string&)> onAction;
};

Notice& notice() {
    static Notice n;
    return n;
}

void closeNotification(uint id);

// Hears the buttons of the notice shown now, only from the service itself.
class ActionWatch final : public QObject {
    Q_OBJECT
public slots:
    void invoked(uint id, const QString& key) {
        Notice& n = notice();
        if (id != 0 && id == n.id && n.onAction) n.onAction(key.toStdString());
    }
};

void watchActions(QDBusConnection& bus) {
    static ActionWatch* watch = nullptr;
    if (watch) return;
    watch = new ActionWatch;
    watch->setParent(QCoreApplication::instance());
    bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActionInvoked"), watch,
                SLOT(invoked(uint, QString)));
}

void notify(const QDBusConnection& bus, QDBusMessage message) {
    // Asynchronous: a service that is slow or absent never holds up the
    // program; an error reply just means no notice.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        Notice& now = notice();
        now.pending = false;
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError()) return;
        now.id = reply.value();
        if (now.withdrawnWhilePending) {
            closeNotification(now.id);
            now.id = 0;
        }
    });
}

void closeNotification(uint id) {
    QDBusMessage close = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                        QStringLiteral("CloseNotification"));
    close << id;
    QDBusConnection::sessionBus().asyncCall(close);
}

}  // namespace

std::unique_ptr<Watch> watchIdleOverDBus(int thresholdMs, std::function<void(bool)> onChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kIdleMonitor)) return nullptr;
    return std::make_unique<IdleMonitorWatch>(thresholdMs, std::move(onChange));
}

std::unique_ptr<Watch> watchSleep(std::function<void(bool)> onChange) {
    if (rt::systemBusIsSilent()) return nullptr;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return nullptr;
    auto watch = std::make_unique<SignalWatch>(std::move(onChange));
    if (!bus.connect(kLogin, QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), watch.get(),
                     SLOT(changed(bool))))
        return nullptr;
    // A login service that leaves the bus (ended, restarted) never tells
    // the resume of a sleep it announced; the program runs, so the machine
    // is awake. Told only when that name changes hands.
    auto* owners = new QDBusServiceWatcher(kLogin, bus, QDBusServiceWatcher::WatchForOwnerChange, watch.get());
    QObject::connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, watch.get(),
                     [target = watch.get()](const QString&, const QString& before, const QString&) {
                         if (!before.isEmpty()) target->changed(false);
                     });
    return watch;
}

std::unique_ptr<Watch> watchLock(std::function<void(bool)> onChange) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    auto watch = std::make_unique<SignalWatch>(std::move(onChange));
    bool any = false;
    // Only from the screensaver itself, or any client could forge a lock and
    // postpone the breaks: given a well-known name, QtDBus follows the unique
    // name that owns it (NameOwnerChanged: a restarted screensaver is heard
    // again) and drops the signal from every other sender.
    for (const ScreenSaver& saver : kScreenSavers) {
        const QString name = QString::fromLatin1(saver.interface);
        any |= bus.connect(name, QString::fromLatin1(saver.path), name, QStringLiteral("ActiveChanged"), watch.get(),
                           SLOT(changed(bool)));
    }
    return any ? std::move(watch) : nullptr;
}

void showNotice(const std::string& title, const std::string& body, int seconds,
                const std::vector<NoticeAction>& actions, std::function<void(const std::string&)> onAction) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    Notice& n = notice();
    QDBusMessage message =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("Notify"));
    message << QStringLiteral("Pauzio") << n.id << QStringLiteral("pauzio") << QString::fromStdString(title)
            << QString::fromStdString(body);
    const int timeout = seconds * 1000;
    n.pending = true;
    n.withdrawnWhilePending = false;
    n.onAction = std::move(onAction);
    if (actions.empty()) {
        message << QStringList() << QVariantMap() << timeout;
        notify(bus, message);
        return;
    }
    // Buttons only where the service draws them ("actions"): asked first,
    // asynchronously too.
    QStringList pairs;
    for (const NoticeAction& action : actions)
        pairs << QString::fromStdString(action.key) << QString::fromStdString(action.label);
    watchActions(bus);
    const QDBusMessage ask = QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                            QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask), QCoreApplication::instance());
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, [message, pairs, timeout](QDBusPendingCallWatcher* call) mutable {
            call->deleteLater();
            const QDBusPendingReply<QStringList> capabilities = *call;
            const bool buttons = !capabilities.isError() && capabilities.value().contains(QStringLiteral("actions"));
            message << (buttons ? pairs : QStringList()) << QVariantMap() << timeout;
            notify(QDBusConnection::sessionBus(), message);
        });
}

void withdrawNotice() {
    Notice& n = notice();
    if (n.pending) {
        n.withdrawnWhilePending = true;
        return;
    }
    if (n.id == 0) return;
    closeNotification(n.id);
    n.id = 0;
}

}  // namespace reminder::platform

#include "session_dbus.moc"
