// Writing the person's files safely, one file per platform chosen in CMake.
#pragma once

#include <QByteArray>

namespace reminder::platform {

// Creates dir and the folders above it that are missing (0700, as XDG
// asks for its folders); 0 or the error number.
int makeDirs(const QByteArray& dir);

// Puts text at path whole or not at all: written to a new file beside it,
// every byte checked and synced, then renamed over path, which replaces a
// link there and never writes through it. 0 or the error number.
int replaceFile(const QByteArray& path, const QByteArray& text);

// What rewriteFile returns for a file there that the person may not write.
inline constexpr int kReadOnly = -1;

// Puts text into the person's own file at path, whole or not at all, as
// replaceFile does, but as an editor would: a link at path is followed and
// the file it points to is the one replaced (made if it is not there), its
// mode and, where the system allows, its owner kept; a file that is there
// and read-only is refused (kReadOnly) and left as it is. 0, kReadOnly or
// the error number.
int rewriteFile(const QByteArray& path, const QByteArray& text);

// Adds text (whole lines) at the end of the file at path, made if it is
// not there (0600), in one write, so another writer's lines never end up
// inside it. 0 or the error number.
int appendToFile(const QByteArray& path, const QByteArray& text);

// Removes what saves of the file at path (followed as rewriteFile follows
// it) left behind when they were cut short: a kill, a crash, a power cut.
// A save under way in another process is left alone.
void removeStaleSaves(const QByteArray& path);

}  // namespace reminder::platform
