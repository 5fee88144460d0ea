// Files written whole or not at all, with the POSIX calls that say when a
// write really failed (a full disk shows only at the flush).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>

#include "../files.h"

namespace reminder::platform {

// Creates dir and the folders above it that are missing, 0700 as XDG asks;
// 0 or the error.
int makeDirs(const QByteArray& dir) {
    for (qsizetype slash = dir.indexOf('/', 1);; slash = dir.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? dir : dir.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash < 0) break;
    }
    struct stat info {};
    if (::stat(dir.constData(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// Puts text at path whole or not at all: written to a new file beside it
// (whose name does not end in .desktop, so no desktop reads it meanwhile),
// every byte checked and synced to the disk, then renamed over path. The
// rename replaces a link at path, never writing through it. 0 or the error.
int replaceFile(const QByteArray& path, const QByteArray& text) {
    QByteArray temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    const mode_t mask = ::umask(0);  // read back at once: the mode a new file gets
    ::umask(mask);
    int error = ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
    for (qsizetype done = 0; error == 0 && done < text.size();) {
        const ssize_t written = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            error = ENOSPC;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.constData(), path.constData()) != 0) error = errno;
    if (error != 0) ::unlink(temp.constData());
    return error;
}

}  // namespace reminder::platform
