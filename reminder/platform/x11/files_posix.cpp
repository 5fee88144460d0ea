// Files written whole or not at all, with the POSIX calls that say when a
// write really failed (a full disk shows only at the flush). The new text
// goes to a hidden file beside the old one, named after it and after the
// process writing it, so a save cut short (kill -9) is known as such by
// the next save or start and removed.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "../files.h"

namespace reminder::platform {
namespace {

// How many links are followed before a path counts as a loop.
constexpr int kMostLinks = 40;

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// ".pauzio.conf.saving-": what the temporary files of a save of path start with.
QByteArray savingPrefix(const QByteArray& path) { return '.' + nameOf(path) + ".saving-"; }

// The file a chain of links at path ends at (path itself where there is no
// link), which may not be there yet; empty with errno set for a loop.
QByteArray followed(QByteArray path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0) return path;
        target.truncate(length);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    errno = ELOOP;
    return {};
}

// Whether the process that wrote a temporary file has gone: its id is in
// the name, after the prefix. This process is in no save while it looks.
bool writerGone(const char* afterPrefix) {
    char* end = nullptr;
    const long pid = std::strtol(afterPrefix, &end, 10);
    if (end == afterPrefix || *end != '-' || pid <= 0) return false;
    if (pid == ::getpid()) return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void removeStaleBeside(const QByteArray& path) {
    const QByteArray folder = folderOf(path), prefix = savingPrefix(path);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0) continue;
        if (!writerGone(entry->d_name + prefix.size())) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Writes text to a new file beside path and renames it over path. With
// `keep`, the new file takes that file's mode and owner; else the mode a
// new file gets. 0 or the error.
int writeWhole(const QByteArray& path, const QByteArray& text, const struct stat* keep) {
    removeStaleBeside(path);
    QByteArray temp = folderOf(path) + '/' + savingPrefix(path) + QByteArray::number(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    if (keep) {
        // The owner first (a change of owner may clear the mode's set-id
        // bits); one the person may not give away stays theirs.
        if (::fchown(fd, keep->st_uid, keep->st_gid) != 0) (void)::fchown(fd, uid_t(-1), keep->st_gid);
        if (::fchmod(fd, keep->st_mode & 07777) != 0) error = errno;
    } else {
        const mode_t mask = ::umask(0);  // read back at once: the mode a new file gets
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) error = errno;
    }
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

}  // namespace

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

// The rename replaces a link at path, never writing through it; the
// temporary name does not end in .desktop, so no desktop reads it meanwhile.
int replaceFile(const QByteArray& path, const QByteArray& text) { return writeWhole(path, text, nullptr); }

int rewriteFile(const QByteArray& path, const QByteArray& text) {
    const QByteArray target = followed(path);
    if (target.isEmpty()) return errno;
    struct stat info {};
    if (::stat(target.constData(), &info) != 0) return errno == ENOENT ? writeWhole(target, text, nullptr) : errno;
    if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    // No write bit at all is read-only even to root, who may write anything.
    if ((info.st_mode & 0222) == 0 || (::access(target.constData(), W_OK) != 0 && errno == EACCES)) return kReadOnly;
    return writeWhole(target, text, &info);
}

void removeStaleSaves(const QByteArray& path) {
    const QByteArray target = followed(path);
    if (!target.isEmpty()) removeStaleBeside(target);
}

// O_APPEND puts each write at the end as it is made: lines of two writers
// never mix, whatever the other does.
int appendToFile(const QByteArray& path, const QByteArray& text) {
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ssize_t written = -1;
    do written = ::write(fd, text.constData(), size_t(text.size()));
    while (written < 0 && errno == EINTR);
    int error = written < 0 ? errno : written != text.size() ? EIO : 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace reminder::platform
