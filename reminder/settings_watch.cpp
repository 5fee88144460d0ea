// Watching the settings files with QFileSystemWatcher (inotify on Linux):
// no polling. Editors and the settings window replace a file by renaming a
// new one over it, which ends the watch of the old file, so the folders are
// watched too and the watches are renewed after every change.
#include "settings_watch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hooks.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings_file.h"

namespace reminder {
namespace {

// What a file holds, as far as a change is concerned: a digest of its
// text, or why it cannot be read, or that it is missing. A digest, not the
// bytes: nothing of the files is held between changes.
using Contents = std::optional<QByteArray>;

Contents contentsOf(const QString& path) {
    const detail::SettingsFileRead read = detail::loadSettingsFile(path.toStdString());
    if (read.state == detail::SettingsFileRead::State::missing) return std::nullopt;
    // Why it cannot be read, marked apart from a digest.
    if (read.state != detail::SettingsFileRead::State::text) return QByteArray(1, '\0') + read.why.c_str();
    return QCryptographicHash::hash(QByteArrayView(read.text.data(), qsizetype(read.text.size())),
                                    QCryptographicHash::Sha256);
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
        // Only the person's own file is ever saved by the program.
        if (!m_files.empty()) platform::removeStaleSaves(QFile::encodeName(m_files.front()));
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
            QStringList own{existingFolderFor(file)};
            // A link's file is replaced (or made) in its own folder, which
            // is watched too.
            if (const QFileInfo info(file); info.isSymLink()) {
                const QString target = info.canonicalFilePath();
                own << existingFolderFor(target.isEmpty() ? info.symLinkTarget() : target);
            }
            for (const QString& folder : own)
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
        // Counted again from each change: read once things are quiet, or
        // once the first change has waited the longest it may.
        const rt::Millis now = rt::now();
        if (!m_firstChange) m_firstChange = now;
        const rt::Millis left = *m_firstChange + kSettingsLongestWaitMs - now;
        m_quiet->arm(int(std::clamp<rt::Millis>(left, 1, kSettingsQuietMs)));
    }

    void settled() {
        m_quiet->disarm();
        m_firstChange.reset();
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
    std::optional<rt::Millis> m_firstChange;  // the first change not read yet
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
