#!/usr/bin/env bash
# Builds the Windows platform seam with the MinGW cross compiler, warnings as
# errors, against the seam's own header alone (no Qt for Windows is needed),
# and links it with a caller of every seam function, so that a function the
# Windows file lacks or a Windows API misuse shows here, not on Windows.
# Usage: windows_seam.sh OUT_DIR RUNTIME_PLATFORM_DIR REMINDER_PLATFORM_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

out=$1 platform=$2 reminder=$3
cxx=x86_64-w64-mingw32-g++
pkg_need "$cxx" g++-mingw-w64-x86-64-win32
rm -rf "$out" && mkdir -p "$out" || pkg_fail "cannot create $out"

flags=(-std=c++20 -Wall -Wextra -Wpedantic -Werror -O1)
objects=()
for source in "$platform"/win/*.cpp "$reminder"/win/*.cpp; do
    # Files on Qt's own classes (the tray balloon) build with Qt for Windows
    # only; the plain Windows API ones build here.
    if grep -q '^#include <Q' "$source"; then
        echo "== $(basename "$source"): needs Qt for Windows, not built here"
        continue
    fi
    object="$out/$(basename "$source" .cpp).o"
    echo "== $cxx $(basename "$source")"
    # The reminder's files speak its own words and the runtime's (their
    # headers one folder up and beside it): built against them; only the
    # files of the two seams the caller below calls are linked.
    "$cxx" "${flags[@]}" -I"$reminder/.." -I"$platform/.." -c "$source" -o "$object" ||
        pkg_fail "$(basename "$source") does not build for Windows"
    [[ $source == "$platform"/* || $(basename "$source") == autostart_win.cpp ]] && objects+=("$object")
done
((${#objects[@]} > 0)) || pkg_fail "no Windows seam sources in $platform/win"

cat >"$out/caller.cpp" <<'CPP'
#include "autostart.h"
#include "window_stacking.h"

int main() {
    using namespace rt::detail::platform;
    const bool above = keepAbove(TopLevel{}, true);
    forget(TopLevel{});
    hideFromTaskbar(TopLevel{});
    const bool started = reminder::platform::setAutostart(false).ok && !reminder::platform::autostartEnabled();
    return above && started ? 0 : 1;
}
CPP
"$cxx" "${flags[@]}" -I"$platform" -I"$reminder" "$out/caller.cpp" "${objects[@]}" -o "$out/seam.exe" ||
    pkg_fail "the Windows seam does not link: a function of window_stacking.h or autostart.h is missing"
echo "the Windows seam builds and links ($(file -b "$out/seam.exe" | cut -d, -f1))"
