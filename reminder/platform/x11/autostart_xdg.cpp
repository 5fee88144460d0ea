// The freedesktop autostart entry: $XDG_CONFIG_HOME/autostart (or
// ~/.config/autostart), read by every desktop at login. Paths are handled as
// the bytes the kernel gives, so that what the entry names is checked, not
// guessed from a decoded copy.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

#include "../autostart.h"
#include "../files.h"
#include "texts.h"
#include "xdg_paths.h"

namespace reminder::platform {
namespace {

constexpr char kEntryName[] = "io.github.pauzio.Pauzio.desktop";

// A path in one line of a message: control characters, and every byte of a
// path that is not UTF-8 beyond ASCII, written as escapes.
std::string shown(const QByteArray& path) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(path);
    const bool decoded = !utf8.hasError();
    QString out;
    for (const char32_t c : decoded ? text.toUcs4() : QString::fromLatin1(path).toUcs4()) {
        if (c == '\n' || c == '\t' || c == '\r')
            out += c == '\n' ? QStringLiteral("\\n") : c == '\t' ? QStringLiteral("\\t") : QStringLiteral("\\r");
        else if (c < 0x20 || (c >= 0x7f && c < 0xa0) || (!decoded && c >= 0x80))
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out.toStdString();
}

std::string errorText(int error) { return std::strerror(error); }

bool sameFile(const QByteArray& a, const char* b) {
    struct stat first = {};
    struct stat second = {};
    return ::stat(a.constData(), &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// This executable as the kernel names it (empty when it cannot say).
QByteArray selfPath() {
    QByteArray path(256, '\0');
    for (;;) {
        const ssize_t size = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
        if (size < 0) return {};
        if (size < path.size()) return path.left(size);
        path.resize(path.size() * 2);
    }
}

struct Program {
    QString exec;         // the program part of Exec, quoted
    std::string problem;  // or why no entry can name this program
};

// The program the entry runs: "pauzio" when that name on PATH is this very
// executable, as for an installed package; else this executable's own path,
// so that a copy outside PATH still starts at login. The Desktop Entry
// Specification's Exec value is UTF-8 with no control characters, so a path
// with a newline, a tab or bytes that are not UTF-8 cannot be named there:
// written raw a newline would even start a second Exec key. A '%' would be
// written "%%", but GLib looks for the program before it expands that, finds
// none, and drops the whole entry; so it is refused too.
Program program() {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pauzio"));
    if (!onPath.isEmpty() && sameFile(QFile::encodeName(onPath), "/proc/self/exe"))
        return {QStringLiteral("pauzio"), {}};
    const QByteArray self = selfPath();
    if (self.isEmpty() || !sameFile(self, "/proc/self/exe"))
        return {{},
                translate("Messages",
                          "cannot tell where this program's file is (moved or deleted?); no autostart entry written")};
    // `why` has the path as %1.
    const auto refused = [&](const std::string& why) { return Program{{}, filled(why, {shown(self)})}; };
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString quoted = utf8(self);
    if (utf8.hasError())
        return refused(translate("Messages", "cannot name %1 in an autostart entry: the path is not UTF-8 text"));
    for (const QChar c : quoted)
        if (c.category() == QChar::Other_Control)
            return refused(translate("Messages",
                                     "cannot name %1 in an autostart entry: the path has a control character (a "
                                     "newline, tab or the like)"));
    if (quoted.contains(QLatin1Char('%')))
        return refused(translate("Messages",
                                 "cannot name %1 in an autostart entry: the path has a '%', and desktops built on "
                                 "GLib do not start such an entry"));
    // Quoted for Exec (", `, $ and \ escaped), then \ escaped once more as
    // the entry's string values require.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"))
        .replace(QLatin1Char('$'), QStringLiteral("\\$"));
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return {QLatin1Char('"') + quoted + QLatin1Char('"'), {}};
}

QByteArray entry(const QString& program) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Pauzio\n"
               "GenericName=Break Reminder\n"
               "GenericName[zh_CN]=休息提醒\n"
               "Comment=Starts the break reminder with the session, armed and in the tray\n"
               "Exec=%1 --start --hidden\n"
               "Icon=pauzio\n"
               "Terminal=false\n"
               "StartupNotify=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(program)
        .toUtf8();
}

QByteArray entryFolder() { return QByteArray::fromStdString(configHome()) + "/autostart"; }

}  // namespace

AutostartResult setAutostart(bool on) {
    const QByteArray dir = entryFolder();
    const QByteArray path = dir + '/' + kEntryName;
    if (!on) {
        // The entry itself goes, a link included; never what it points to.
        if (::unlink(path.constData()) == 0) return {true, filled(translate("Messages", "removed %1"), {shown(path)})};
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {true, filled(translate("Messages", "no autostart entry at %1; nothing to remove"), {shown(path)})};
        return {false, filled(translate("Messages", "cannot remove %1: %2"), {shown(path), errorText(error)})};
    }
    const Program named = program();
    if (!named.problem.empty()) return {false, named.problem};
    if (const int error = makeDirs(dir))
        return {false,
                filled(translate("Messages", "cannot create the folder %1: %2"), {shown(dir), errorText(error)})};
    if (const int error = replaceFile(path, entry(named.exec)))
        return {false, filled(translate("Messages", "cannot write %1: %2"), {shown(path), errorText(error)})};
    return {true, filled(translate("Messages", "wrote %1"), {shown(path)})};
}

bool autostartEnabled() {
    // The entry as --autostart on writes it, or a link someone put there.
    struct stat entry = {};
    return ::lstat((entryFolder() + '/' + kEntryName).constData(), &entry) == 0;
}

}  // namespace reminder::platform
