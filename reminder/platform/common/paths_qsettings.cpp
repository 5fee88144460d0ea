// The settings files where QSettings puts INI files: %APPDATA% for the
// person, %PROGRAMDATA% for the machine.
#include <QSettings>

#include "../paths.h"

namespace reminder::platform {

std::vector<std::string> settingsFiles() {
    return {QSettings(QSettings::IniFormat, QSettings::UserScope, "pauzio", "pauzio").fileName().toStdString(),
            QSettings(QSettings::IniFormat, QSettings::SystemScope, "pauzio", "pauzio").fileName().toStdString()};
}

}  // namespace reminder::platform
