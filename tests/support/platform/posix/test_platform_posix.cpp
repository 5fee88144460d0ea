// POSIX: permissions bind every user but root; the X server may be missing;
// signals are sent with kill; the settings follow the XDG folders.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "test_platform.h"

namespace testing_platform {

bool permissionsKeepUsOut() { return ::geteuid() != 0; }

bool displayCanBeMissing() { return true; }

bool languageOnlyFromVariables() { return true; }

bool sendSignal(long long pid, int signal) { return ::kill(static_cast<pid_t>(pid), signal) == 0; }

void pointSettingsAt(const QString& own, const QString& system) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(own));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
}

QString settingsFileIn(const QString& folder) { return folder + QStringLiteral("/pauzio/pauzio.conf"); }

bool settingsFollowXdg() { return true; }

QStringList systemSettingsFiles() { return {}; }

QString autostartFile(const QString& own) { return own + QStringLiteral("/autostart/io.github.pauzio.Pauzio.desktop"); }

bool autostartEntryThere(const QString& own) { return QFile::exists(autostartFile(own)); }

// The Exec line's value.
QString autostartCommand(const QString& own) {
    QFile file(autostartFile(own));
    if (!file.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("Exec=")) return QString::fromUtf8(line.mid(5));
    return {};
}

void writeAutostartEntry(const QString& own) {
    QDir().mkpath(own + QStringLiteral("/autostart"));
    QFile file(autostartFile(own));
    if (file.open(QIODevice::WriteOnly)) file.write("[Desktop Entry]\n");
}

void forgetAutostartEntry(const QString& own) { QFile::remove(autostartFile(own)); }

QString pointProgramAt(QProcessEnvironment& env, const QString& folder) {
    env.insert("XDG_CONFIG_HOME", folder);
    env.insert("XDG_CONFIG_DIRS", folder + "/system");
    env.insert("XDG_DATA_HOME", folder + "/data");
    return folder;
}

QString noRunningCopyReason() { return QStringLiteral("no session bus"); }

}  // namespace testing_platform
