// The user's own folder for the lock files of one copy per session, and
// the lock files in it (instance_folder.h).
#include "instance_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace reminder::x11 {
namespace {

// How often, 2 ms apart, a shared lock is tried while a launch looks.
constexpr int kSharedTries = 50;

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string notPrivate(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return "cannot be read";
    if (!S_ISDIR(info.st_mode)) return "not a folder";
    if (info.st_uid != geteuid()) return "owned by user " + std::to_string(info.st_uid);
    if ((info.st_mode & 077) != 0) return "mode " + octal(info.st_mode) + ", open to others";
    return {};
}

PrivateFolder openPrivateFolder() {
    PrivateFolder folder;
    // The runtime folder, whatever a link on the way: the session's own
    // setting, made for the user by the login. One that is not the user's
    // alone is passed over for a folder of the program's own.
    if (const std::string runtime = absoluteEnv("XDG_RUNTIME_DIR"); !runtime.empty()) {
        const int fd = open(runtime.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && notPrivate(fd).empty()) {
            folder.fd = fd;
            folder.path = runtime;
            return folder;
        }
        if (fd >= 0) close(fd);
    }
    std::string base = absoluteEnv("TMPDIR");
    if (base.empty()) base = "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    folder.path = base + "/pauzio-" + std::to_string(geteuid());
    // Made by this user now, or earlier; or by someone else, which the
    // checks below refuse. The name itself must not be a link: another
    // user could point it at a folder of their own choosing.
    if (mkdir(folder.path.c_str(), 0700) != 0 && errno != EEXIST) {
        folder.refusal = "cannot be made";
        return folder;
    }
    const int fd = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        folder.refusal = errno == ELOOP || errno == ENOTDIR ? "not a folder" : "cannot be opened";
        return folder;
    }
    folder.refusal = notPrivate(fd);
    if (!folder.refusal.empty()) {
        close(fd);
        return folder;
    }
    folder.fd = fd;
    return folder;
}

bool stillNamed(int folder, const std::string& name, int fd) {
    struct stat named {
    }, held{};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

int lockFileIn(int folder, const std::string& name, int operation) {
    if (folder < 0) return -1;
    // A clean-up that removed the file between the open and the lock leaves
    // this process with a lock no other sees: the name is opened again.
    for (int reopened = 0; reopened < 3; ++reopened) {
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
            close(fd);
            return -1;
        }
        int tries = operation == LOCK_SH ? kSharedTries : 1;
        bool locked = false;
        while (!locked && tries-- > 0) {
            locked = flock(fd, operation | LOCK_NB) == 0;
            if (!locked && errno != EWOULDBLOCK && errno != EINTR) break;
            if (!locked && tries > 0) poll(nullptr, 0, 2);
        }
        if (!locked) {
            close(fd);
            return -1;
        }
        if (stillNamed(folder, name, fd)) return fd;
        close(fd);
    }
    return -1;
}

void sweepUnheld(int folder, std::string_view prefix, std::string_view suffix, const std::string& keep) {
    if (folder < 0) return;
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0) close(listed);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == keep || name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix))
            continue;
        // Not created here: a name that is not a regular file of the
        // user's is left as it is.
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Held exclusively while it goes, so that no copy locks it meanwhile
        // without seeing, by its name, that it went.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(folder, name, fd))
            unlinkat(folder, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

}  // namespace reminder::x11
