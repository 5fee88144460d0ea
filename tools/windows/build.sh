#!/usr/bin/env bash
# Builds Pauzio for Windows: the toolchain from its cache (built first when
# its key has no folder yet), then the program, its tests, its folder, the
# portable zip and the installer in BUILD_DIR.
# Usage: build.sh BUILD_DIR [more cmake options]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$1
shift

toolchain=$("$here/toolchain.sh" | tail -1)
[[ -f $toolchain/complete ]] || {
    echo "no Windows toolchain" >&2
    exit 1
}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain/qt/lib/cmake/Qt6/qt.toolchain.cmake" -DPAUZIO_WERROR=ON "$@"
cmake --build "$build" --parallel
echo "Windows build: $build/pauzio (the folder), $(cd "$build" && ls pauzio-*.zip pauzio-*-setup.exe | tr '\n' ' ')"
