// Linux desktops: a launch hands over to the copy that runs on the session
// bus (instance_bus.h has the names), and the steering options reach it
// only that way. Each call has an answer limit; a bus that takes
// connections and never answers is left within a second, and a program
// that owns the name but is not a copy does not keep this one from running.
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QVariant>
#include <cstdlib>
#include <vector>

#include "buses.h"
#include "instance.h"
#include "instance_bus.h"
#include "instance_words.h"
#include "texts.h"

namespace reminder {
namespace x11 {
namespace {

// Set once the owner of the name has left a call unanswered, or is not a
// copy of the program.
bool g_alone = false;

const QString kNoReply = QStringLiteral("org.freedesktop.DBus.Error.NoReply");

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

QString text(std::string_view words) { return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())); }

QDBusMessage messageOf(const detail::CopyCall& call) {
    using Kind = detail::CopyCall::Kind;
    switch (call.kind) {
        case Kind::status:
            return callOf(kOwn, QStringLiteral("Status"), {});
        case Kind::steer:
            return callOf(kOwn, QStringLiteral("Steer"), {text(call.action), QVariant(qint32(call.minutes))});
        case Kind::action:
            return actionCall(call.action);
        case Kind::activate:
            break;
    }
    return callOf(kApplication, QStringLiteral("Activate"), {QVariantMap()});
}

// The calls that carry a launch to the running copy, in order, after the
// status call that every launch makes first (and --status is only that).
std::vector<QDBusMessage> callsFor(const Launch& launch) {
    std::vector<QDBusMessage> calls;
    for (const detail::CopyCall& call : detail::callsFor(launch))
        if (call.kind != detail::CopyCall::Kind::status) calls.push_back(messageOf(call));
    return calls;
}

// What a launch does when a call got no answer of a copy: nothing where
// this process is to run the program itself, else its exit code. The
// first call tells whether the owner of the name is a copy at all.
std::optional<int> notTaken(const QDBusMessage& reply, qint64 waitedMs, const Launch& launch, bool first) {
    const bool steering = launch.steering != Steering::none;
    const QString error = reply.errorName();
    // No owner; or it went away without answering, as a copy that is
    // ending does (the bus answers NoReply at once then).
    if (error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        (error == kNoReply && waitedMs < kAnswerMs / 2)) {
        if (!steering) return std::nullopt;
        printLine(stderr, detail::noRunningCopy(launch, translate("Instance", "none on the session bus")));
        return 1;
    }
    if (error == kNoReply || error == QLatin1String("org.freedesktop.DBus.Error.Timeout")) {
        g_alone = true;
        printLine(stderr, detail::noAnswerWithin(kAnswerMs / 1000, !steering));
        return steering ? std::optional(1) : std::nullopt;
    }
    if (!first) {
        printLine(stderr, "pauzio: " + reply.errorMessage().toStdString());
        return 1;
    }
    // Another program holds the name: an error for the status call, or an
    // answer of another kind. Its own words are not repeated; a name of an
    // error is one line.
    g_alone = true;
    const std::string why =
        filled(translate("Instance", "another program owns %1 on the session bus and does not answer as Pauzio (%2)"),
               {kName.toStdString(),
                error.isEmpty() ? translate("Instance", "an answer that is not a status line") : error.toStdString()});
    if (steering) {
        printLine(stderr, "pauzio: " + filled(translate("Instance", "no running copy of Pauzio can take %1: %2"),
                                              {detail::optionOf(launch), why}));
        return 1;
    }
    printLine(stderr, "pauzio: " + filled(translate("Instance", "%1; this copy starts on its own"), {why}));
    return std::nullopt;
}

// A call and the time its answer took.
QDBusMessage ask(QDBusConnection& bus, const QDBusMessage& call, qint64& waitedMs) {
    QElapsedTimer waited;
    waited.start();
    QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
    waitedMs = waited.elapsed();
    return reply;
}

}  // namespace

void printLine(std::FILE* stream, const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

bool runsAlone() { return g_alone; }

std::optional<int> handTo(QDBusConnection& bus, const Launch& launch) {
    // Every copy answers the status call with its line: what --status
    // prints, and the sign that the owner of the name is a copy at all.
    qint64 waited = 0;
    const QDBusMessage status = ask(bus, callOf(kOwn, QStringLiteral("Status"), {}), waited);
    if (status.type() != QDBusMessage::ReplyMessage || status.signature() != QLatin1String("s"))
        return notTaken(status, waited, launch, true);
    if (launch.steering == Steering::status) {
        // The copy answers in fields; the person reads them in this run's language.
        printLine(stdout, detail::statusLine(launch, status.arguments().first().toString().toStdString()));
        return 0;
    }
    for (const QDBusMessage& call : callsFor(launch)) {
        const QDBusMessage reply = ask(bus, call, waited);
        if (reply.type() != QDBusMessage::ReplyMessage) return notTaken(reply, waited, launch, false);
        // What a steering verb did.
        if (launch.steering != Steering::none && !reply.arguments().isEmpty())
            printLine(stdout, reply.arguments().first().toString().toStdString());
    }
    // Its window has come forward, with its own schedule.
    if (!launch.scheduleOptions.empty()) printLine(stderr, detail::keepsItsOwnSchedule(launch));
    return 0;
}

}  // namespace x11

std::optional<int> handOver(const Launch& launch) {
    const bool steering = launch.steering != Steering::none;
    // No copy to hand over to: the bus is not asked (a steering option
    // still asks it, to say that none runs on it).
    if (!steering && x11::noCopyRuns()) return std::nullopt;
    // A bus that takes connections and never answers would hold this call
    // without end; the check leaves it (and says so once) within a second.
    const std::string givenUp = rt::leaveSilentSessionBus();
    if (!givenUp.empty() && steering) {
        x11::printLine(stderr, detail::noRunningCopy(launch, translate("Instance", "the session bus does not answer")));
        return 1;
    }
    if (!givenUp.empty()) x11::printLine(stderr, "pauzio: " + givenUp);
    // A connection of its own, closed again before this process ends or
    // the program starts: the bus thread must not be left reading from it
    // while the process takes down its types.
    const QString name = QStringLiteral("pauzio-hand-over");
    std::optional<int> code;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (bus.isConnected() && bus.interface())
            code = x11::handTo(bus, launch);
        else if (steering) {
            x11::printLine(stderr, detail::noRunningCopy(launch, translate("Instance", "no session bus")));
            code = 1;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    if (!code) {
        x11::markRunning();
        return std::nullopt;
    }
    // Done: nothing of this process needs taking down, and the bus's thread
    // may still be delivering the bus's last signals (the names lost with
    // the connection) while the process destroys the types they are made
    // of. The lines printed are out; the process ends here.
    std::fflush(nullptr);
    std::_Exit(*code);
}

}  // namespace reminder
