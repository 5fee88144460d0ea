// Linux desktops: a cheap sign that a copy runs in this session, so that a
// launch with no copy to hand over to does not open a connection to the
// session bus before its first window. Every copy that runs holds a shared
// lock on a file named after the session bus's address; a launch that can
// take the lock exclusively knows that no copy holds it. Where the file
// cannot be opened, or a copy holds it, the bus is asked as before. The
// kernel lets a lock go with the process that held it, however it ended.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "buses.h"
#include "instance_bus.h"

namespace reminder::x11 {
namespace {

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

std::string markerPath() {
    const std::string address = rt::sessionBusAddress();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string name = "pauzio-" + std::to_string(getuid()) + "-" + hexHash(address) + ".lock";
    return (runtime && *runtime == '/' ? std::string(runtime) : std::string("/tmp")) + "/" + name;
}

int openMarker() { return open(markerPath().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600); }

}  // namespace

bool noCopyRuns() {
    if (g_held >= 0) return false;
    const int fd = openMarker();
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    // None holds it: this copy does from now on.
    flock(fd, LOCK_SH);
    g_held = fd;
    return true;
}

void markRunning() {
    if (g_held >= 0) return;
    const int fd = openMarker();
    if (fd < 0) return;
    // An exclusive holder only looks and lets go at once.
    if (flock(fd, LOCK_SH) != 0) {
        close(fd);
        return;
    }
    g_held = fd;
}

}  // namespace reminder::x11
