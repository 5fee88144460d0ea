// Linux desktops: a cheap sign that a copy runs in this session, so that a
// launch with no copy to hand over to does not open a connection to the
// session bus before its first window. Every copy that runs holds a shared
// lock on a file named after the session bus's address, in a folder of the
// user's alone (instance_folder.h); a launch that can take the lock
// exclusively knows that no copy holds it. Where the file cannot be
// opened, or a copy holds it, the bus is asked as before. The kernel lets
// a lock go with the process that held it, however it ended; the files of
// sessions that are over are removed by the next launch that finds no copy.
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "buses.h"
#include "instance_bus.h"
#include "instance_folder.h"
#include "texts.h"

namespace reminder::x11 {
namespace {

constexpr std::string_view kPrefix = "pauzio-";
constexpr std::string_view kSuffix = ".lock";

// The descriptor this copy holds its shared lock on, for its lifetime.
int g_held = -1;

// FNV-1a: a short name for any address, the same in every copy.
std::string hexHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int shift = 60; shift >= 0; shift -= 4) out += digits[(hash >> shift) & 0xf];
    return out;
}

std::string markerName() { return std::string(kPrefix) + hexHash(rt::sessionBusAddress()) + std::string(kSuffix); }

// The folder, opened once; a folder that is refused is said once, and
// the bus is asked instead.
int folder() {
    static const PrivateFolder opened = [] {
        PrivateFolder found = openPrivateFolder();
        if (found.fd < 0)
            printLine(stderr, "pauzio: " + filled(translate("Instance",
                                                            "%1 is not a folder of this user's alone (%2); not used"),
                                                  {found.path, found.refusal}));
        return found;
    }();
    return opened.fd;
}

}  // namespace

bool noCopyRuns() {
    if (g_held >= 0) return false;
    const std::string name = markerName();
    const int fd = lockFileIn(folder(), name, LOCK_EX);
    if (fd < 0) return false;
    // No copy of this session holds it; those of other sessions that are
    // over go while no copy of this one can start.
    sweepUnheld(folder(), kPrefix, kSuffix, name);
    // This copy holds it from now on. A later launch that took it in the
    // moment between finds, on the bus, that this copy runs.
    if (flock(fd, LOCK_SH | LOCK_NB) != 0 || !stillNamed(folder(), name, fd)) {
        close(fd);
        return false;
    }
    g_held = fd;
    return true;
}

void markRunning() {
    if (g_held >= 0) return;
    g_held = lockFileIn(folder(), markerName(), LOCK_SH);
}

}  // namespace reminder::x11
