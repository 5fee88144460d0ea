// Linux desktops' do-not-disturb over D-Bus: the notification server's own
// Inhibited property (KDE Plasma's, told by PropertiesChanged),
// xfce4-notifyd's /do-not-disturb in xfconf (PropertyChanged) and GNOME
// Shell's banners turned off (dconf's Notify, then read through GSettings).
// The last two count only while their own server shows the notices: a
// setting left from another desktop holds nothing. Each signal is taken
// only from the owner of its name, as the lock's: QtDBus follows the
// unique name that owns a well-known one. A missing service is not on, and
// nothing is started by asking.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>
#include <memory>

#include "../desktop.h"
#include "gnome_banners.h"

namespace reminder::platform {
namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kXfconf = QStringLiteral("org.xfce.Xfconf");
const QString kXfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString kXfceChannel = QStringLiteral("xfce4-notifyd");
const QString kXfceProperty = QStringLiteral("/do-not-disturb");
const QString kDconf = QStringLiteral("ca.desrt.dconf");
const QString kDconfWriterPath = QStringLiteral("/ca/desrt/dconf/Writer/user");
const QString kDconfWriter = QStringLiteral("ca.desrt.dconf.Writer");
// A server that does not answer soon is taken as not on: a break is not
// held up for long by a hung service.
constexpr int kAnswerMs = 500;

enum class Server { none, other, gnome, xfce };

bool owned(const QString& name) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(name);
}

// The first value of a method's answer, unwrapped; invalid on an error.
QVariant answer(const QDBusMessage& message) {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message, QDBus::Block, kAnswerMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const QVariant first = reply.arguments().constFirst();
    return first.canConvert<QDBusVariant>() ? qvariant_cast<QDBusVariant>(first).variant() : first;
}

Server server() {
    if (!owned(kNotifications)) return Server::none;
    const QString name = answer(QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications,
                                                               QStringLiteral("GetServerInformation")))
                             .toString();
    if (name == QLatin1String("gnome-shell")) return Server::gnome;
    if (name == QLatin1String("Xfce Notify Daemon")) return Server::xfce;
    return Server::other;
}

// A server without the property answers an error: not on.
bool inhibited() {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kProperties, QStringLiteral("Get"));
    get << kNotifications << QStringLiteral("Inhibited");
    return answer(get).toBool();
}

bool xfceDoNotDisturb() {
    if (!owned(kXfconf)) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(kXfconf, kXfconfPath, kXfconf, QStringLiteral("GetProperty"));
    get << kXfceChannel << kXfceProperty;
    return answer(get).toBool();
}

// What each source says now.
struct Sources {
    Server server = Server::none;
    bool inhibited = false, xfce = false, gnome = false;

    bool on() const { return inhibited || (server == Server::xfce && xfce) || (server == Server::gnome && gnome); }
    // GNOME's settings are opened only under GNOME Shell, and kept.
    void readAll(std::unique_ptr<gnome::NotificationSettings>& settings) {
        server = platform::server();
        inhibited = server != Server::none && platform::inhibited();
        xfce = server == Server::xfce && xfceDoNotDisturb();
        if (server == Server::gnome && !settings) settings = std::make_unique<gnome::NotificationSettings>();
        gnome = server == Server::gnome && settings->bannersOff();
    }
};

class DoNotDisturbWatch final : public QObject, public Watch {
    Q_OBJECT
public:
    explicit DoNotDisturbWatch(std::function<void(bool)> onChange) : m_onChange(std::move(onChange)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // A server or xfconf that starts, ends or is replaced: all asked afresh.
        auto* owners = new QDBusServiceWatcher(this);
        owners->setConnection(bus);
        owners->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
        owners->setWatchedServices({kNotifications, kXfconf});
        connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { update(); });
        bus.connect(kNotifications, kNotificationsPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        bus.connect(kXfconf, kXfconfPath, kXfconf, QStringLiteral("PropertyChanged"), this,
                    SLOT(xfconfChanged(QString, QString, QDBusVariant)));
        bus.connect(kXfconf, kXfconfPath, kXfconf, QStringLiteral("PropertyRemoved"), this,
                    SLOT(xfconfRemoved(QString, QString)));
        bus.connect(kDconf, kDconfWriterPath, kDconfWriter, QStringLiteral("Notify"), this,
                    SLOT(dconfChanged(QString, QStringList, QString)));
        // Asked after the signals are taken: no change falls between.
        m_sources.readAll(m_settings);
        m_on = m_sources.on();
        m_onChange(m_on);
    }

public slots:
    void propertiesChanged(const QString& interface, const QVariantMap&, const QStringList&) {
        if (interface != kNotifications || m_sources.server == Server::none) return;
        m_sources.inhibited = inhibited();
        tell();
    }
    void xfconfChanged(const QString& channel, const QString& property, const QDBusVariant&) {
        xfconfRemoved(channel, property);
    }
    void xfconfRemoved(const QString& channel, const QString& property) {
        if (channel != kXfceChannel || property != kXfceProperty || m_sources.server != Server::xfce) return;
        m_sources.xfce = xfceDoNotDisturb();
        tell();
    }
    // Names only the keys written; the value is read from the database, so a
    // stray signal changes nothing.
    void dconfChanged(const QString&, const QStringList&, const QString&) {
        if (m_sources.server != Server::gnome) return;
        m_sources.gnome = m_settings && m_settings->bannersOff();
        tell();
    }

private:
    void update() {
        m_sources.readAll(m_settings);
        tell();
    }
    void tell() {
        const bool on = m_sources.on();
        if (on == m_on) return;
        m_on = on;
        m_onChange(on);
    }

    std::function<void(bool)> m_onChange;
    std::unique_ptr<gnome::NotificationSettings> m_settings;
    Sources m_sources;
    bool m_on = false;
};

}  // namespace

bool doNotDisturb() {
    if (!owned(kNotifications)) return false;
    Sources sources;
    std::unique_ptr<gnome::NotificationSettings> settings;
    sources.readAll(settings);
    return sources.on();
}

std::unique_ptr<Watch> watchDoNotDisturb(std::function<void(bool)> onChange) {
    if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
    return std::make_unique<DoNotDisturbWatch>(std::move(onChange));
}

}  // namespace reminder::platform

#include "do_not_disturb_dbus.moc"
