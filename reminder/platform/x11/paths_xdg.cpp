// The settings files where XDG puts them: $XDG_CONFIG_HOME (or ~/.config),
// then every folder of $XDG_CONFIG_DIRS (or /etc/xdg), each with
// pauzio/pauzio.conf; the history of breaks under $XDG_DATA_HOME (or
// ~/.local/share).
#include <QDir>
#include <QStringList>

#include "../paths.h"
#include "xdg_paths.h"

namespace reminder::platform {
namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? fallback : value.toStdString();
}

}  // namespace

std::string configHome() {
    // A relative $XDG_CONFIG_HOME counts as unset, as XDG asks.
    const std::string home = envOr("XDG_CONFIG_HOME", "");
    if (!home.empty() && home.front() == '/') return home;
    return envOr("HOME", QDir::homePath().toStdString()) + "/.config";
}

std::string historyFile() {
    // A relative $XDG_DATA_HOME counts as unset, as XDG asks.
    const std::string home = envOr("XDG_DATA_HOME", "");
    const std::string data =
        !home.empty() && home.front() == '/' ? home : envOr("HOME", QDir::homePath().toStdString()) + "/.local/share";
    return data + "/pauzio/history.csv";
}

std::vector<std::string> settingsFiles() {
    // Relative folders in $XDG_CONFIG_DIRS are skipped, as XDG asks.
    const std::string suffix = "/pauzio/pauzio.conf";
    std::vector<std::string> files{configHome() + suffix};
    const QString dirs = QString::fromStdString(envOr("XDG_CONFIG_DIRS", "/etc/xdg"));
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (dir.startsWith(QLatin1Char('/'))) files.push_back(dir.toStdString() + suffix);
    return files;
}

}  // namespace reminder::platform
