// Files written whole or not at all with Qt alone: QSaveFile, with the
// flush checked before the commit (a full disk shows only there).
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "../files.h"

namespace reminder::platform {

// QDir tells only whether the folders were made: a file standing where one
// of them belongs is named as POSIX names it, anything else is a refusal.
int makeDirs(const QByteArray& dir) {
    const QString path = QString::fromLocal8Bit(dir);
    if (QDir().mkpath(path)) return 0;
    QFileInfo at(path);
    while (!at.exists() && at.path() != at.filePath()) at = QFileInfo(at.path());
    return at.exists() && !at.isDir() ? ENOTDIR : EACCES;
}

int replaceFile(const QByteArray& path, const QByteArray& text) {
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return EIO;
    }
    return file.commit() ? 0 : EIO;
}

int rewriteFile(const QByteArray& path, const QByteArray& text) {
    const QFileInfo at(QString::fromLocal8Bit(path));
    const QString target = at.isSymLink() ? at.symLinkTarget() : at.filePath();
    const QFileInfo info(target);
    if (!info.exists()) return replaceFile(QFile::encodeName(target), text);
    if (!info.isWritable()) return kReadOnly;
    const QFileDevice::Permissions mode = info.permissions();
    if (const int error = replaceFile(QFile::encodeName(target), text)) return error;
    QFile::setPermissions(target, mode);
    return 0;
}

int appendToFile(const QByteArray& path, const QByteArray& text) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return EACCES;
    const bool whole = file.write(text) == text.size() && file.flush();
    file.close();
    return whole ? 0 : EIO;
}

// QSaveFile names and removes its own temporary files.
void removeStaleSaves(const QByteArray&) {}

}  // namespace reminder::platform
