// Linux desktops: one copy per session, on the session bus. The copy that
// runs owns the name io.github.pauzio.Pauzio and answers at
// /io/github/pauzio/Pauzio the freedesktop application interface
// (org.freedesktop.Application: Activate, ActivateAction; Open opens
// nothing), with the status on an interface of its own; a later launch
// calls it and ends. Every call has an answer limit, and nothing here
// wakes the program: the bus delivers a call when a launch makes one.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "instance.h"
#include "instance_words.h"
#include "platform/session_bus.h"

namespace reminder {
namespace {

const QString kName = QStringLiteral("io.github.pauzio.Pauzio");
const QString kPath = QStringLiteral("/io/github/pauzio/Pauzio");
const QString kApplication = QStringLiteral("org.freedesktop.Application");
const QString kOwn = QStringLiteral("io.github.pauzio.Pauzio");
const QString kRefused = QStringLiteral("io.github.pauzio.Pauzio.Error.Refused");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString kUnknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
// A copy busy for longer than this does not answer; a launch does not wait on.
constexpr int kAnswerMs = 5000;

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
  </interface>
</node>
)";

void printLine(std::FILE* stream, const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

// Set once a copy that holds the name has not answered: this process then
// runs on its own, without asking again.
bool g_unanswered = false;

QDBusMessage callOf(const QString& interface, const QString& member, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, interface, member);
    // Only a copy that runs takes a launch; the bus is not to start one.
    call.setAutoStartService(false);
    call.setArguments(arguments);
    return call;
}

QDBusMessage actionCall(std::string_view action, const QVariantList& parameters = {}) {
    return callOf(
        kApplication, QStringLiteral("ActivateAction"),
        {QString::fromUtf8(action.data(), static_cast<qsizetype>(action.size())), QVariant(parameters), QVariantMap()});
}

// The calls that carry a launch to the running copy, in order.
std::vector<QDBusMessage> callsFor(const Launch& launch) {
    if (launch.steering == Steering::status) return {callOf(kOwn, QStringLiteral("Status"), {})};
    if (launch.steering == Steering::pause)
        return {actionCall(detail::actionOf(launch.steering), {QVariant(qint32(launch.pauseMinutes))})};
    if (launch.steering != Steering::none) return {actionCall(detail::actionOf(launch.steering))};
    std::vector<QDBusMessage> calls;
    if (launch.start) calls.push_back(actionCall(detail::kStartAction));
    if (launch.settings) calls.push_back(actionCall(detail::kSettingsAction));
    // --hidden leaves the window where it is (an autostart entry must not
    // pop it up); the settings window comes without it.
    if (!launch.hidden && !launch.settings)
        calls.push_back(callOf(kApplication, QStringLiteral("Activate"), {QVariantMap()}));
    return calls;
}

// Hands the launch to the copy that owns the name. Returns the exit code,
// or nothing where no copy takes it (then this process runs the program).
std::optional<int> handTo(QDBusConnection& bus, const Launch& launch) {
    const bool steering = launch.steering != Steering::none;
    const std::vector<QDBusMessage> calls = callsFor(launch);
    if (calls.empty()) {
        // Nothing to ask: only whether a copy runs.
        const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(kName);
        return owned.isValid() && owned.value() ? std::optional(0) : std::nullopt;
    }
    for (const QDBusMessage& call : calls) {
        QElapsedTimer waited;
        waited.start();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            if (launch.steering == Steering::status && !reply.arguments().isEmpty())
                printLine(stdout, reply.arguments().first().toString().toStdString());
            continue;
        }
        const QString error = reply.errorName();
        // No owner; or it went away without answering, as a copy that is
        // ending does (the bus answers NoReply at once then).
        const bool noCopy =
            error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
            error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") && waited.elapsed() < kAnswerMs / 2);
        if (noCopy) {
            if (!steering) return std::nullopt;
            printLine(stderr, detail::noRunningCopy(launch, "none on the session bus"));
            return 1;
        }
        if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
            error == QLatin1String("org.freedesktop.DBus.Error.Timeout")) {
            g_unanswered = true;
            printLine(stderr, "pauzio: the running copy of Pauzio did not answer within " +
                                  std::to_string(kAnswerMs / 1000) + " s" +
                                  (steering ? "" : "; this one starts on its own"));
            if (!steering) return std::nullopt;
            return 1;
        }
        printLine(stderr, "pauzio: " + reply.errorMessage().toStdString());
        return 1;
    }
    return 0;
}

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
    return minutes >= 1 && minutes <= 1440 ? static_cast<int>(minutes) : 0;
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
            later(m_hooks.show);
            return true;
        }
        if (application && member == QLatin1String("ActivateAction") && signature == QLatin1String("sava{sv}"))
            return activateAction(message, answer, refuse);
        if (application && member == QLatin1String("Open") && signature == QLatin1String("asa{sv}"))
            return refuse(kRefused, "Pauzio opens no files");
        if (interface == QLatin1String("org.freedesktop.DBus.Introspectable") && member == QLatin1String("Introspect"))
            return answer({QString::fromLatin1(kIntrospection)});
        if ((interface.isEmpty() || interface == kOwn) && member == QLatin1String("Status") && signature.isEmpty())
            return answer({QString::fromStdString(m_hooks.status ? m_hooks.status() : std::string("stopped"))});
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
            later(m_hooks.openSettings);
            return true;
        }
        const auto steering = detail::steeringOf(action.toStdString());
        if (!steering) return refuse(kInvalidArgs, "Pauzio has no action '" + action.toStdString() + "'");
        const int minutes = *steering == Steering::pause ? pauseMinutesIn(parameters) : 0;
        if (*steering == Steering::pause && minutes == 0)
            return refuse(kInvalidArgs, "the action pause takes one parameter, its minutes, from 1 to 1440");
        const std::string refusal = m_hooks.steer ? m_hooks.steer(*steering, minutes) : "cannot be steered";
        if (!refusal.empty()) return refuse(kRefused, refusal);
        return answer({});
    }

    // After the answer has gone: what a hook does may take its time (a
    // window that runs a loop of its own).
    static void later(const std::function<void()>& hook) {
        if (hook) QTimer::singleShot(0, QCoreApplication::instance(), hook);
    }

    InstanceHooks m_hooks;
};

}  // namespace

std::optional<int> handOver(const Launch& launch) {
    const bool steering = launch.steering != Steering::none;
    // A bus that takes connections and never answers would hold this call
    // without end; the check leaves it (and says so once) within a second.
    const std::string givenUp = rt::detail::platform::leaveSilentSessionBus();
    if (!givenUp.empty() && steering) {
        printLine(stderr, detail::noRunningCopy(launch, "the session bus does not answer"));
        return 1;
    }
    if (!givenUp.empty()) printLine(stderr, "pauzio: " + givenUp);
    // A connection of its own, closed again before this process ends or
    // the program starts: the bus thread must not be left reading from it
    // while the process takes down its types.
    const QString name = QStringLiteral("pauzio-hand-over");
    std::optional<int> code;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (bus.isConnected() && bus.interface())
            code = handTo(bus, launch);
        else if (steering) {
            printLine(stderr, detail::noRunningCopy(launch, "no session bus"));
            code = 1;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    if (!code) return std::nullopt;
    // Done: nothing of this process needs taking down, and the bus's thread
    // may still be delivering the bus's last signals (the names lost with
    // the connection) while the process destroys the types they are made
    // of. The lines printed are out; the process ends here.
    std::fflush(nullptr);
    std::_Exit(*code);
}

std::optional<int> serve(const Launch& launch, InstanceHooks hooks) {
    static Served* served = nullptr;
    // The program started again in the same process (the tests do).
    if (served) {
        served->setHooks(std::move(hooks));
        return std::nullopt;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (g_unanswered || !bus.isConnected() || !bus.interface()) return std::nullopt;
    auto object = std::make_unique<Served>(std::move(hooks));
    if (!bus.registerVirtualObject(kPath, object.get())) return std::nullopt;
    // Twice at most: a copy that was just ending lets the name go.
    for (int attempt = 0; attempt < 2 && !g_unanswered; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed = bus.interface()->registerService(
            kName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (!claimed.isValid()) break;
        if (claimed.value() == QDBusConnectionInterface::ServiceRegistered) {
            served = object.release();
            return std::nullopt;
        }
        // Another copy started at the same moment and was first.
        if (const auto code = handTo(bus, launch)) {
            bus.unregisterObject(kPath);
            return code;
        }
    }
    bus.unregisterObject(kPath);
    return std::nullopt;
}

}  // namespace reminder
