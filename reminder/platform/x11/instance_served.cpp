// Linux desktops: the copy that runs owns the name io.github.pauzio.Pauzio
// on the session bus and answers at /io/github/pauzio/Pauzio the
// freedesktop application interface (org.freedesktop.Application:
// Activate, ActivateAction; Open opens nothing), with the status on an
// interface of its own. Nothing here wakes the program: the bus delivers a
// call when a launch makes one.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QTimer>
#include <memory>

#include "instance.h"
#include "instance_bus.h"
#include "instance_words.h"

namespace reminder {
namespace {

using namespace x11;

const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");

// What the object offers, for the bus's introspection.
const char* const kIntrospection =
    R"(<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" name="xml_data" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.Application">
    <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
    <method name="Open">
      <arg type="as" name="uris" direction="in"/><arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/><arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>
  <interface name="io.github.pauzio.Pauzio">
    <method name="Status"><arg type="s" name="line" direction="out"/></method>
    <method name="Steer">
      <arg type="s" name="action" direction="in"/><arg type="i" name="minutes" direction="in"/>
      <arg type="s" name="line" direction="out"/>
    </method>
  </interface>
</node>
)";

// The integer minutes of a pause, from the action's one parameter; 0 if it
// is not one from 1 to the longest pause.
int pauseMinutesIn(const QVariantList& parameters) {
    if (parameters.size() != 1) return 0;
    const QVariant& value = parameters.first();
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
            break;
        default:
            return 0;
    }
    const qlonglong minutes = value.toLongLong();
    return minutes >= 1 && minutes <= kLongestPauseMinutes ? static_cast<int>(minutes) : 0;
}

// The object at the well-known path, answering from the message loop.
class Served final : public QDBusVirtualObject {
public:
    explicit Served(InstanceHooks hooks) : m_hooks(std::move(hooks)) {}
    void setHooks(InstanceHooks hooks) { m_hooks = std::move(hooks); }

    // Introspect comes to handleMessage, which answers it whole.
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString interface = message.interface(), member = message.member(), signature = message.signature();
        const auto answer = [&](const QVariantList& out) {
            connection.send(message.createReply(out));
            return true;
        };
        const auto refuse = [&](const QString& name, const std::string& why) {
            connection.send(message.createErrorReply(name, QString::fromStdString(why)));
            return true;
        };
        const bool application = interface.isEmpty() || interface == kApplication;
        if (application && member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) {
            answer({});
            if (m_hooks.show) atLaunchTime(m_hooks.show);
            return true;
        }
        if (application && member == QLatin1String("ActivateAction") && signature == QLatin1String("sava{sv}"))
            return activateAction(message, answer, refuse);
        if (application && member == QLatin1String("Open") && signature == QLatin1String("asa{sv}"))
            return refuse(kRefused, "Pauzio opens no files");
        if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") && member == QLatin1String("Introspect"))
            return answer({QString::fromLatin1(kIntrospection)});
        if ((interface.isEmpty() || interface == kOwn) && member == QLatin1String("Steer") &&
            signature == QLatin1String("si"))
            return steerBy(message.arguments().at(0).toString(), {message.arguments().at(1)}, answer, refuse);
        if ((interface.isEmpty() || interface == kOwn) && member == QLatin1String("Status") && signature.isEmpty())
            return answer({QString::fromStdString(m_hooks.status ? m_hooks.status() : std::string("state=stopped"))});
        return refuse(kUnknownMethod, "no method " + member.toStdString() + " (" + signature.toStdString() + ") in " +
                                          interface.toStdString());
    }

private:
    template <typename Answer, typename Refuse>
    bool activateAction(const QDBusMessage& message, const Answer& answer, const Refuse& refuse) {
        const QString action = message.arguments().at(0).toString();
        const auto parameters = qdbus_cast<QVariantList>(message.arguments().at(1));
        if (action == QLatin1String(detail::kStartAction)) {
            answer({});
            later(m_hooks.start);
            return true;
        }
        if (action == QLatin1String(detail::kSettingsAction)) {
            if (!m_hooks.openSettings) return refuse(kRefused, "the running copy of Pauzio has no settings window");
            answer({});
            atLaunchTime(m_hooks.openSettings);
            return true;
        }
        return steerBy(
            action, parameters, [&](const QVariantList&) { return answer({}); }, refuse);
    }

    // A steering verb by its action name: the desktop's ActivateAction
    // answers nothing, Steer the line that says what was done.
    template <typename Answer, typename Refuse>
    bool steerBy(const QString& action, const QVariantList& parameters, const Answer& answer, const Refuse& refuse) {
        const auto steering = detail::steeringOf(action.toStdString());
        if (!steering) return refuse(kInvalidArgs, "Pauzio has no action '" + action.toStdString() + "'");
        const int minutes = *steering == Steering::pause ? pauseMinutesIn(parameters) : 0;
        if (*steering == Steering::pause && minutes == 0)
            return refuse(kInvalidArgs, "the action pause takes one parameter, its minutes, from 1 to " +
                                            std::to_string(kLongestPauseMinutes));
        const Steered steered = m_hooks.steer ? m_hooks.steer(*steering, minutes) : Steered{false, "cannot be steered"};
        if (!steered.done) return refuse(kRefused, steered.line);
        return answer({QString::fromStdString(steered.line)});
    }

    // After the answer has gone: what a hook does may take its time (a
    // window that runs a loop of its own).
    static void later(const std::function<void()>& hook) {
        if (hook) QTimer::singleShot(0, QCoreApplication::instance(), hook);
    }

    InstanceHooks m_hooks;
};

}  // namespace

std::optional<int> serve(const Launch& launch, InstanceHooks hooks) {
    static Served* served = nullptr;
    // The program started again in the same process (the tests do).
    if (served) {
        served->setHooks(std::move(hooks));
        return std::nullopt;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (runsAlone() || !bus.isConnected() || !bus.interface()) return std::nullopt;
    auto object = std::make_unique<Served>(std::move(hooks));
    if (!bus.registerVirtualObject(kPath, object.get())) return std::nullopt;
    // Twice at most: a copy that was just ending lets the name go.
    for (int attempt = 0; attempt < 2 && !runsAlone(); ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed = bus.interface()->registerService(
            kName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (!claimed.isValid()) break;
        if (claimed.value() == QDBusConnectionInterface::ServiceRegistered) {
            served = object.release();
            return std::nullopt;
        }
        // Another copy started at the same moment and was first; or the
        // name is another program's, and this copy runs alone.
        if (const auto code = handTo(bus, launch)) {
            bus.unregisterObject(kPath);
            return code;
        }
    }
    bus.unregisterObject(kPath);
    return std::nullopt;
}

}  // namespace reminder
