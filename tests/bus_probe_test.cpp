// The check of a message bus before the program uses it, against a real
// dbus-daemon and against stand-ins that hang at each step of a client's
// first exchange, or turn it away: only a bus that keeps a client waiting
// is given up, never one that answers, and the check keeps to its limit.
#include "platform/x11/bus_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/session_bus.h"

using rt::detail::platform::x11::BusAnswer;
using rt::detail::platform::x11::probeBus;
Q_DECLARE_METATYPE(BusAnswer)

namespace {

constexpr std::chrono::milliseconds kLimit{200};

// A stand-in bus on a unix socket (a name starting with '@' is abstract):
// "silent" takes connections into its queue and never reads them; "full"
// has its queue of one taken; "ok" answers the authentication, then
// nothing; "closes" hangs up at once; "rejects" refuses the authentication.
class StandIn {
public:
    StandIn(const QString& name, const QString& mode) : m_path(name.startsWith(QLatin1Char('@')) ? "" : name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = name.toLocal8Bit();
        const bool abstract = bytes.startsWith('@');
        std::memcpy(address.sun_path + (abstract ? 1 : 0), bytes.constData() + (abstract ? 1 : 0),
                    bytes.size() - (abstract ? 1 : 0));
        const auto length =
            static_cast<socklen_t>(abstract ? offsetof(sockaddr_un, sun_path) + bytes.size() : sizeof address);
        const auto* where = reinterpret_cast<const sockaddr*>(&address);
        bind(m_server, where, length);
        listen(m_server, mode == QLatin1String("full") ? 0 : 16);
        if (mode == QLatin1String("full")) ::connect(m_queued, where, length);
        if (mode == QLatin1String("silent") || mode == QLatin1String("full")) return;
        m_thread = std::thread([this, mode] {
            const int client = accept(m_server, nullptr, nullptr);
            char line[256];
            if (mode != QLatin1String("closes") && recv(client, line, sizeof line, 0) > 0) {
                const char* answer =
                    mode == QLatin1String("ok") ? "OK 0123456789abcdef0123456789abcdef\r\n" : "REJECTED EXTERNAL\r\n";
                send(client, answer, std::strlen(answer), MSG_NOSIGNAL);
                while (recv(client, line, sizeof line, 0) > 0) {
                }
            }
            close(client);
        });
    }
    ~StandIn() {
        shutdown(m_server, SHUT_RDWR);  // ends a thread still in accept()
        if (m_thread.joinable()) m_thread.join();
        close(m_server);
        close(m_queued);
        if (!m_path.isEmpty()) QFile::remove(m_path);
    }

private:
    QString m_path;
    int m_server = socket(AF_UNIX, SOCK_STREAM, 0);
    int m_queued = socket(AF_UNIX, SOCK_STREAM, 0);
    std::thread m_thread;
};

}  // namespace

class BusProbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // A real bus, on a path that must be escaped in its address.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:path=") + m_dir.path() + QStringLiteral("/real%20bus")});
        QVERIFY2(m_daemon.waitForReadyRead(10'000), "dbus-daemon did not start (Debian package dbus)");
    }
    void cleanupTestCase() {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void onlyABusThatKeepsAClientWaitingIsSilent_data() {
        QTest::addColumn<QString>("mode");     // the stand-in at DIR/bus, or none
        QTest::addColumn<QString>("address");  // DIR: the test's folder; NAME: an abstract socket's
        QTest::addColumn<BusAnswer>("answer");
        const QString real = QStringLiteral("unix:path=DIR/real%20bus,guid=0123");
        QTest::addRow("a real dbus-daemon") << "none" << real << BusAnswer::answers;
        QTest::addRow("nobody at the first address, a bus at the next")
            << "none"
            << "unix:path=DIR/missing;" + real << BusAnswer::answers;
        QTest::addRow("no socket at all") << "none"
                                          << "unix:path=DIR/missing" << BusAnswer::none;
        QTest::addRow("no address") << "none"
                                    << "" << BusAnswer::none;
        QTest::addRow("disabled") << "none"
                                  << "disabled:" << BusAnswer::none;
        QTest::addRow("takes the connection, never answers") << "silent"
                                                             << "unix:path=DIR/bus" << BusAnswer::silent;
        QTest::addRow("its queue is full") << "full"
                                           << "unix:path=DIR/bus" << BusAnswer::silent;
        QTest::addRow("authenticates, never answers the Hello") << "ok"
                                                                << "unix:path=DIR/bus" << BusAnswer::silent;
        QTest::addRow("hangs up") << "closes"
                                  << "unix:path=DIR/bus" << BusAnswer::refuses;
        QTest::addRow("refuses the authentication") << "rejects"
                                                    << "unix:path=DIR/bus" << BusAnswer::refuses;
        QTest::addRow("an entry no client can use, then a silent bus")
            << "silent"
            << "unix:tmpdir=/tmp;unix:path=DIR/bus" << BusAnswer::silent;
        QTest::addRow("a transport not checked comes first")
            << "silent"
            << "tcp:host=127.0.0.1,port=9;unix:path=DIR/bus" << BusAnswer::none;
        QTest::addRow("an abstract socket, silent") << "@abstract"
                                                    << "unix:abstract=NAME" << BusAnswer::silent;
    }
    void onlyABusThatKeepsAClientWaitingIsSilent() {
        QFETCH(QString, mode);
        QFETCH(QString, address);
        QFETCH(BusAnswer, answer);
        const QString abstractName = QStringLiteral("pauzio-bus-probe-%1").arg(getpid());
        std::optional<StandIn> standIn;
        if (mode == QLatin1String("@abstract"))
            standIn.emplace(QLatin1Char('@') + abstractName, QStringLiteral("silent"));
        else if (mode != QLatin1String("none"))
            standIn.emplace(m_dir.filePath(QStringLiteral("bus")), mode);
        QElapsedTimer timer;
        timer.start();
        address.replace(QLatin1String("DIR"), m_dir.path()).replace(QLatin1String("NAME"), abstractName);
        QCOMPARE(probeBus(address.toStdString(), kLimit), answer);
        // Silence takes the limit; any other answer comes at once.
        const qint64 took = timer.elapsed();
        if (answer == BusAnswer::silent) QVERIFY2(took >= kLimit.count() - 10, qPrintable(QString::number(took)));
        QVERIFY2(took < kLimit.count() + 300, qPrintable(QString::number(took)));
    }

    // The process's own session bus: left for "disabled:" only where it is
    // silent, including the user's bus found in XDG_RUNTIME_DIR.
    void aSilentSessionBusIsLeft() {
        const QByteArray real =
            (QStringLiteral("unix:path=") + m_dir.path() + QStringLiteral("/real%20bus")).toLocal8Bit();
        qputenv("DBUS_SESSION_BUS_ADDRESS", real);
        QCOMPARE(rt::detail::platform::leaveSilentSessionBus(), std::string());
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), real);

        const QString runtime = m_dir.filePath(QStringLiteral("run time"));
        QVERIFY(QDir().mkpath(runtime));
        StandIn silent(runtime + QStringLiteral("/bus"), QStringLiteral("silent"));
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        const QString line = QString::fromStdString(rt::detail::platform::leaveSilentSessionBus());
        QVERIFY2(line.startsWith(QStringLiteral("the session bus (unix:path=") + m_dir.path() +
                                 QStringLiteral("/run%20time/bus) did not answer within 1 s")),
                 qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("accessibility")) && line.contains(QLatin1String("notices")),
                 qPrintable(line));
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

QTEST_GUILESS_MAIN(BusProbeTest)
#include "bus_probe_test.moc"
