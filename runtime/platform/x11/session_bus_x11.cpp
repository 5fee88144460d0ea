// Linux desktops: the session bus is checked before Qt first uses it, the
// system bus before the sleep watch does. Where the session bus takes
// connections and never answers, the process is given the address
// "disabled:", which libdbus refuses at once, so Qt's accessibility bridge,
// the tray and the program's own watches find no bus and go on without one
// instead of waiting on it.
#include <QString>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../session_bus.h"
#include "bus_probe.h"
#include "buses.h"
#include "own_texts.h"

namespace rt::detail::platform {
namespace {

// The line that tells which bus was given up and what goes with it: `text`
// has the bus's address as %1 and the seconds waited as %2.
std::string givenUp(const std::string& text, const std::string& address) {
    return QString::fromStdString(text)
        .arg(QString::fromStdString(address))
        .arg(x11::kBusAnswerLimit.count() / 1000)
        .toStdString();
}

// A unix socket path as a D-Bus address: bytes other than these are escaped.
std::string unixAddress(const std::string& path) {
    std::string address = "unix:path=";
    for (const char c : path) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-_/.\\*", c)) {
            address += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02x", static_cast<unsigned char>(c));
            address += escaped;
        }
    }
    return address;
}

}  // namespace

std::string sessionBusAddress() {
    const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (set && *set) return set;
    // With no address, a client takes the user's bus in XDG_RUNTIME_DIR when
    // it is there (and otherwise starts one of its own, which is not checked).
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return {};
    return unixAddress(std::string(runtime) + "/bus");
}

std::string leaveSilentSessionBus() {
    const std::string address = sessionBusAddress();
    if (address.empty()) return {};
    if (x11::probeBus(address, x11::kBusAnswerLimit) != x11::BusAnswer::silent) return {};
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return givenUp(translate("Messages",
                             "the session bus (%1) did not answer within %2 s; going on without it: no "
                             "accessibility, no StatusNotifierItem tray icon (an XEmbed tray still works), no "
                             "notices before a break, no screen lock or GNOME idle monitor watched"),
                   address);
}

bool x11::systemBusIsSilent() {
    static const bool silent = [] {
        const char* set = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
        const std::string address = set && *set ? set : "unix:path=/var/run/dbus/system_bus_socket";
        if (probeBus(address, kBusAnswerLimit) != BusAnswer::silent) return false;
        const std::string line = givenUp(
            translate("Messages", "the system bus (%1) did not answer within %2 s; sleep and resume are not watched"),
            address);
        std::fprintf(stderr, "pauzio: %s\n", line.c_str());
        return true;
    }();
    return silent;
}

}  // namespace rt::detail::platform

namespace rt {

std::string sessionBusAddress() { return detail::platform::sessionBusAddress(); }
bool systemBusIsSilent() { return detail::platform::x11::systemBusIsSilent(); }
std::string leaveSilentSessionBus() { return detail::platform::leaveSilentSessionBus(); }

}  // namespace rt
