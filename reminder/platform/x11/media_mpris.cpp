// The session's media players over D-Bus: every name
// org.mpris.MediaPlayer2.* is a player, its PlaybackStatus says whether it
// plays, and Pause and Play steer it. A player is named by the unique
// name that owns its player's name, which its signals come from. Each
// call is asynchronous with a short bound: a hung player holds nothing.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "../media.h"

namespace reminder::platform {
namespace {

const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPlayerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// How long a player may take to answer; the break is up meanwhile.
constexpr int kAnswerMs = 1000;

// Calls then(reply) once the call is answered, with an error or in time.
void callThen(const QDBusMessage& call, std::function<void(const QDBusMessage&)> then) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [then = std::move(then)](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         if (!done->isError()) then(done->reply());
                     });
}

PlayerStatus statusOf(const QString& word) {
    if (word == QLatin1String("Playing")) return PlayerStatus::playing;
    if (word == QLatin1String("Paused")) return PlayerStatus::paused;
    return PlayerStatus::stopped;
}

void steer(const std::string& player, const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(player), kPlayerPath, kPlayer, method);
    call.setAutoStartService(false);
    QDBusConnection::sessionBus().send(call);
}

class PlayersWatch final : public QObject, public Watch {
    Q_OBJECT
public:
    explicit PlayersWatch(std::function<void(const std::string&, PlayerStatus)> changed)
        : m_changed(std::move(changed)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // From any sender: a player is known by the unique name it sends from.
        bus.connect(QString(), kPlayerPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QDBusMessage)));
        bus.connect(kBus, kBusPath, kBus, QStringLiteral("NameOwnerChanged"), this,
                    SLOT(ownerChanged(QString, QString, QString)));
    }

public slots:
    void propertiesChanged(const QDBusMessage& message) {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() < 2 || arguments[0].toString() != kPlayer) return;
        const QVariantMap changed = qdbus_cast<QVariantMap>(arguments[1]);
        const auto status = changed.constFind(QStringLiteral("PlaybackStatus"));
        if (status == changed.constEnd()) return;
        m_changed(message.service().toStdString(), statusOf(status->toString()));
    }
    // A connection that ends, or one that gives up its player's name.
    void ownerChanged(const QString& name, const QString& before, const QString& after) {
        if (!after.isEmpty() || before.isEmpty()) return;
        if (name.startsWith(QLatin1Char(':')) || name.startsWith(kPlayerPrefix))
            m_changed(before.toStdString(), PlayerStatus::gone);
    }

private:
    std::function<void(const std::string&, PlayerStatus)> m_changed;
};

}  // namespace

void findPlayingPlayers(std::function<void(const std::string&)> found) {
    if (!QDBusConnection::sessionBus().isConnected()) return;
    callThen(QDBusMessage::createMethodCall(kBus, kBusPath, kBus, QStringLiteral("ListNames")),
             [found = std::move(found)](const QDBusMessage& names) {
                 if (names.arguments().isEmpty()) return;
                 for (const QString& name : names.arguments().constFirst().toStringList()) {
                     if (!name.startsWith(kPlayerPrefix)) continue;
                     QDBusMessage get =
                         QDBusMessage::createMethodCall(name, kPlayerPath, kProperties, QStringLiteral("Get"));
                     get << kPlayer << QStringLiteral("PlaybackStatus");
                     get.setAutoStartService(false);
                     // The answer comes from the unique name that owns the player's.
                     callThen(get, [found](const QDBusMessage& reply) {
                         if (reply.arguments().isEmpty()) return;
                         const QVariant status = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
                         if (statusOf(status.toString()) == PlayerStatus::playing) found(reply.service().toStdString());
                     });
                 }
             });
}

void pausePlayer(const std::string& player) { steer(player, QStringLiteral("Pause")); }
void playPlayer(const std::string& player) { steer(player, QStringLiteral("Play")); }

std::unique_ptr<Watch> watchPlayers(std::function<void(const std::string&, PlayerStatus)> changed) {
    if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
    return std::make_unique<PlayersWatch>(std::move(changed));
}

}  // namespace reminder::platform

#include "media_mpris.moc"
