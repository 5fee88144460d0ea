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

}  // namespace reminder::platform
