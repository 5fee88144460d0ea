// Windows: a folder's read-only flag does not stop writes into it, the
// desktop is always there, and there are no POSIX signals to send. The
// settings are INI files in the folders Windows gives (%APPDATA% and
// %PROGRAMDATA%), whatever the environment says: a test moves them with
// QSettings' own paths. The autostart entry is the Run key's value.
#include <QDir>
#include <QSettings>

#include "test_platform.h"

namespace testing_platform {

bool permissionsKeepUsOut() { return false; }

bool displayCanBeMissing() { return false; }

bool languageOnlyFromVariables() { return false; }

bool sendSignal(long long, int) { return false; }

void pointSettingsAt(const QString& own, const QString& system) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, own);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system);
}

QString settingsFileIn(const QString& folder) { return folder + QStringLiteral("/pauzio/pauzio.ini"); }

bool settingsFollowXdg() { return false; }

// Windows names the folders in the environment of every process, too.
QStringList systemSettingsFiles() {
    return {QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + QStringLiteral("/pauzio/pauzio.ini"),
            QDir::fromNativeSeparators(qEnvironmentVariable("PROGRAMDATA")) + QStringLiteral("/pauzio/pauzio.ini")};
}

namespace {
QSettings runKey() {
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                     QSettings::NativeFormat);
}
}  // namespace

bool autostartEntryThere(const QString&) { return runKey().contains(QStringLiteral("Pauzio")); }

void writeAutostartEntry(const QString&) {
    runKey().setValue(QStringLiteral("Pauzio"), QStringLiteral("\"pauzio.exe\" --start --hidden"));
}

void forgetAutostartEntry(const QString&) { runKey().remove(QStringLiteral("Pauzio")); }

QString autostartCommand(const QString&) { return runKey().value(QStringLiteral("Pauzio")).toString(); }

QString autostartFile(const QString&) { return {}; }

QString pointProgramAt(QProcessEnvironment& env, const QString& folder) {
    env.insert("LOCALAPPDATA", QDir::toNativeSeparators(folder + "/data"));
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
}

QString noRunningCopyReason() { return QStringLiteral("none in this session"); }

}  // namespace testing_platform
