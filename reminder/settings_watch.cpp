// Watching the settings files with QFileSystemWatcher (inotify on Linux):
// no polling. Editors and the settings window replace a file by renaming a
// new one over it, which ends the watch of the old file, so the folders are
// watched too and the watches are renewed after every change.
#include "settings_watch.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hooks.h"
#include "platform/paths.h"

namespace reminder {
namespace {

// What a file holds, as far as a change is concerned: its bytes, or that it
// is missing, or that it is there but no file to read.
using Contents = std::optional<QByteArray>;

Contents contentsOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return QByteArray("\0unreadable", 11);
    return file.readAll();
}

// The folder to watch for a path: its own if it is there, else the nearest
// one above it that is.
QString existingFolderFor(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).absolutePath();
        if (up == folder) break;
        folder = up;
    }
    return folder;
}

class SettingsWatch {
public:
    explicit SettingsWatch(std::function<void(const Schedule&)> followed) : m_followed(std::move(followed)) {
        for (const std::string& file : platform::settingsFiles()) m_files.push_back(QString::fromStdString(file));
        m_seen = snapshot();
        m_quiet = rt::makeTimer([this] { settled(); });
        QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, [this] { changed(); });
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [this] { changed(); });
        renew();
    }

private:
    std::vector<Contents> snapshot() const {
        std::vector<Contents> contents;
        for (const QString& file : m_files) contents.push_back(contentsOf(file));
        return contents;
    }

    // Watches each file that is there, on the file now at its path (a
    // watch follows the old file after a rename over it), and the folder
    // each one is (or would be) in.
    void renew() {
        if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
        QStringList files, folders;
        for (const QString& file : m_files) {
            if (QFileInfo(file).isFile() && !files.contains(file)) files << file;
            const QString folder = existingFolderFor(file);
            if (!folders.contains(folder)) folders << folder;
        }
        // A folder above that is no longer needed (the file's own folder
        // has been made) would wake the program for others' files.
        QStringList unneeded, added;
        for (const QString& folder : m_watcher.directories())
            if (!folders.contains(folder)) unneeded << folder;
        for (const QString& folder : folders)
            if (!m_watcher.directories().contains(folder)) added << folder;
        if (!unneeded.isEmpty()) m_watcher.removePaths(unneeded);
        if (!added.isEmpty() || !files.isEmpty()) m_watcher.addPaths(added + files);
    }

    void changed() {
        renew();
        // Counted again from each change: read once things are quiet.
        m_quiet->arm(kSettingsQuietMs);
    }

    void settled() {
        m_quiet->disarm();
        std::vector<Contents> now = snapshot();
        if (now == m_seen) return;
        m_seen = std::move(now);
        if (const auto before = reloadSettings()) m_followed(*before);
    }

    std::function<void(const Schedule&)> m_followed;
    std::vector<QString> m_files;
    std::vector<Contents> m_seen;
    QFileSystemWatcher m_watcher;
    std::unique_ptr<rt::TickSource> m_quiet;
};

std::unique_ptr<SettingsWatch>& theWatch() {
    static std::unique_ptr<SettingsWatch> watch;
    return watch;
}

}  // namespace

void watchSettings(std::function<void(const Schedule& before)> followed) {
    static bool stopsAtShutDown = false;
    // Gone with the application object, whose event loop it lives on.
    if (!std::exchange(stopsAtShutDown, true)) qAddPostRoutine(stopWatchingSettings);
    theWatch().reset();
    theWatch() = std::make_unique<SettingsWatch>(std::move(followed));
}

void stopWatchingSettings() { theWatch().reset(); }

}  // namespace reminder
