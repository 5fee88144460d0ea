// The check of a bus, on plain sockets: each step waits only until one
// deadline for the whole check.
#include "bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rt::detail::platform::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// How far one exchange got before the deadline.
enum class Step { done, silent, closed };

struct Socket {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

// Waits until the socket is ready for the events; false once the deadline
// has passed. An error or a hang-up counts as ready: the next call says it.
bool ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, static_cast<int>(left));
        if (n >= 0 || errno != EINTR) return n != 0;
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The socket of one entry of an address list ("unix:path=/run/bus,guid=...",
// values %-escaped); a default one (an empty path) where a client fails on
// the entry at once and goes to the next; none for another transport.
std::optional<sockaddr_un> unixSocketOf(std::string_view entry) {
    if (!entry.starts_with("unix:")) return std::nullopt;
    sockaddr_un socket{};
    socket.sun_family = AF_UNIX;
    for (entry.remove_prefix(5); !entry.empty();) {
        const std::string_view pair = entry.substr(0, entry.find(','));
        entry.remove_prefix(std::min(entry.size(), pair.size() + 1));
        const bool abstract = pair.starts_with("abstract=");
        if (!abstract && !pair.starts_with("path=")) continue;
        std::string value;
        for (std::size_t i = pair.find('=') + 1; i < pair.size(); ++i) {
            if (pair[i] != '%') {
                value += pair[i];
                continue;
            }
            const int high = i + 2 < pair.size() ? hexDigit(pair[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(pair[i + 2]) : -1;
            if (low < 0) return socket;  // a bad escape: no client takes it
            value += static_cast<char>(high * 16 + low);
            i += 2;
        }
        // An abstract name starts with a zero byte; a path ends with one.
        if (value.size() + 1 < sizeof socket.sun_path) value.copy(socket.sun_path + (abstract ? 1 : 0), value.size());
        return socket;
    }
    return socket;
}

// Connects; a full listen queue (EAGAIN) is tried again until the deadline.
Step connectTo(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    const socklen_t length = address.sun_path[0] == '\0'
                                 ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                                          std::char_traits<char>::length(address.sun_path + 1))
                                 : static_cast<socklen_t>(sizeof address);
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return Step::done;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            if (!ready(fd, POLLOUT, deadline)) return Step::silent;
            int error = 0;
            socklen_t size = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
            return error == 0 ? Step::done : Step::closed;
        }
        if (errno != EAGAIN) return Step::closed;
        if (Clock::now() + std::chrono::milliseconds(10) >= deadline) return Step::silent;
        poll(nullptr, 0, 10);
    }
}

Step sendAll(int fd, std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        const ssize_t sent = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<std::size_t>(sent));
        } else if (errno == EAGAIN || errno == EINTR) {
            if (!ready(fd, POLLOUT, deadline)) return Step::silent;
        } else {
            return Step::closed;
        }
    }
    return Step::done;
}

// Reads until `into` holds at least `bytes` bytes, or a whole line when
// bytes is 0.
Step receive(int fd, std::string& into, std::size_t bytes, Clock::time_point deadline) {
    while (bytes == 0 ? into.find("\r\n") == std::string::npos : into.size() < bytes) {
        char buffer[256];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!ready(fd, POLLIN, deadline)) return Step::silent;
        } else {
            return Step::closed;
        }
    }
    return Step::done;
}

// The bus's Hello, a method call with no body, in little-endian order
// whatever the host's (the first byte says which order).
std::string helloMessage() {
    std::string m{'l', 1, 0, 1};  // order, method call, no flags, version 1
    auto align = [&m](std::size_t to) { m.resize((m.size() + to - 1) / to * to, '\0'); };
    auto put32 = [&m](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) m += static_cast<char>(v >> shift & 0xff);
    };
    auto field = [&](char code, char type, std::string_view value) {
        align(8);
        m += {code, 1, type, '\0'};
        put32(static_cast<std::uint32_t>(value.size()));
        m.append(value);
        m += '\0';
    };
    put32(0);  // body length
    put32(1);  // serial
    put32(0);  // length of the header fields, set below
    field(1, 'o', "/org/freedesktop/DBus");
    field(6, 's', "org.freedesktop.DBus");
    field(2, 's', "org.freedesktop.DBus");
    field(3, 's', "Hello");
    const auto fields = static_cast<std::uint32_t>(m.size() - 16);
    for (int i = 0; i < 4; ++i) m[12 + i] = static_cast<char>(fields >> (8 * i) & 0xff);
    align(8);
    return m;
}

// One socket: connect, AUTH EXTERNAL with our user id, then BEGIN and Hello.
// None where a client goes on to the next address: nobody listens there, or
// the entry names no socket (no path, a bad escape).
std::optional<BusAnswer> handshake(const sockaddr_un& address, Clock::time_point deadline) {
    if (address.sun_path[0] == '\0' && address.sun_path[1] == '\0') return std::nullopt;
    Socket s;
    if (s.fd < 0) return std::nullopt;
    const Step connected = connectTo(s.fd, address, deadline);
    if (connected == Step::closed) return std::nullopt;
    if (connected == Step::silent) return BusAnswer::silent;
    std::string auth(1, '\0');
    auth += "AUTH EXTERNAL ";
    for (const char digit : std::to_string(getuid())) auth += {'3', digit};  // the id's digits in hex
    auth += "\r\n";
    std::string reply;
    Step step = sendAll(s.fd, auth, deadline);
    if (step == Step::done) step = receive(s.fd, reply, 0, deadline);
    if (step != Step::done) return step == Step::silent ? BusAnswer::silent : BusAnswer::refuses;
    if (!reply.starts_with("OK ")) return BusAnswer::refuses;
    reply.clear();
    step = sendAll(s.fd, "BEGIN\r\n" + helloMessage(), deadline);
    // The reply's fixed header: byte order, then the type, 2 for a return.
    if (step == Step::done) step = receive(s.fd, reply, 12, deadline);
    if (step == Step::silent) return BusAnswer::silent;
    return step == Step::done && reply[1] == 2 ? BusAnswer::answers : BusAnswer::refuses;
}

}  // namespace

BusAnswer probeBus(std::string_view address, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!address.empty()) {
        const std::string_view entry = address.substr(0, address.find(';'));
        address.remove_prefix(std::min(address.size(), entry.size() + 1));
        if (entry.empty()) continue;
        const auto socket = unixSocketOf(entry);
        // Another transport (tcp:, autolaunch:...): a client tries it before
        // the rest, and this check cannot.
        if (!socket) return BusAnswer::none;
        if (const auto answer = handshake(*socket, deadline)) return *answer;
    }
    return BusAnswer::none;
}

}  // namespace rt::detail::platform::x11
