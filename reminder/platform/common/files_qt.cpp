// Files written whole or not at all with Qt alone: QSaveFile, with the
// flush checked before the commit (a full disk shows only there).
#include <QDir>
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

}  // namespace reminder::platform
