// Files written whole or not at all with Qt alone: QSaveFile, with the
// flush checked before the commit (a full disk shows only there).
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "../files.h"

namespace reminder::platform {

int makeDirs(const QByteArray& dir) { return QDir().mkpath(QString::fromLocal8Bit(dir)) ? 0 : EACCES; }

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
