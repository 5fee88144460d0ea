// The freedesktop autostart entry: $XDG_CONFIG_HOME/autostart (or
// ~/.config/autostart), read by every desktop at login.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "../autostart.h"
#include "xdg_paths.h"

namespace reminder::platform {
namespace {

constexpr char kEntryName[] = "io.github.pauzio.Pauzio.desktop";

QString autostartDir() { return QString::fromStdString(configHome()) + QStringLiteral("/autostart"); }

// The program the entry runs: "pauzio" when that name on PATH is this very
// executable, as for an installed package; else this executable's own
// path, so that a copy outside PATH still starts at login.
QString program() {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pauzio"));
    if (self.isEmpty() || (!onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == self))
        return QStringLiteral("pauzio");
    QString quoted = self;
    // Quoted for Exec (", `, $ and \ escaped), then \ escaped once more as
    // the entry's string values require; % is doubled for field codes.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"))
        .replace(QLatin1Char('$'), QStringLiteral("\\$"));
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray entry() {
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
        .arg(program())
        .toUtf8();
}

}  // namespace

AutostartResult setAutostart(bool on) {
    const QString dir = autostartDir();
    const QString path = dir + QLatin1Char('/') + QLatin1String(kEntryName);
    if (!on) {
        if (!QFileInfo::exists(path))
            return {true, "no autostart entry at " + path.toStdString() + "; nothing to remove"};
        QFile file(path);
        if (!file.remove())
            return {false, "cannot remove " + path.toStdString() + ": " + file.errorString().toStdString()};
        return {true, "removed " + path.toStdString()};
    }
    if (!QDir().mkpath(dir)) return {false, "cannot create the folder " + dir.toStdString()};
    // Written whole or not at all: a login never finds half an entry.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry()) < 0 || !file.commit())
        return {false, "cannot write " + path.toStdString() + ": " + file.errorString().toStdString()};
    return {true, "wrote " + path.toStdString()};
}

}  // namespace reminder::platform
