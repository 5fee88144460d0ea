// The settings files where QSettings puts INI files: %APPDATA% for the
// person, %PROGRAMDATA% for the machine; the history of breaks in the
// person's local (not roaming) data, %LOCALAPPDATA%.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "../paths.h"

namespace reminder::platform {

std::vector<std::string> settingsFiles() {
    return {QSettings(QSettings::IniFormat, QSettings::UserScope, "pauzio", "pauzio").fileName().toStdString(),
            QSettings(QSettings::IniFormat, QSettings::SystemScope, "pauzio", "pauzio").fileName().toStdString()};
}

std::string historyFile() {
    const QByteArray local = qgetenv("LOCALAPPDATA");
    const QString folder = !local.isEmpty() ? QString::fromLocal8Bit(local)
                                            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::toNativeSeparators(folder + QStringLiteral("/pauzio/history.csv")).toStdString();
}

}  // namespace reminder::platform
