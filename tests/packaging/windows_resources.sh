#!/usr/bin/env bash
# Compiles the Windows resource script to a .res and checks its icon group and
# version block against the .ico. windres needs a C preprocessor: plain cpp
# always, and also the MinGW cross compiler's when it is installed (the one a
# MinGW build of the program uses), since the two define different macros.
# Usage: windows_resources.sh PYTHON RC_FILE ICO_FILE CHECKER OUT_DIR VERSION
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

python=$1 rc=$2 ico=$3 checker=$4 out=$5 version=$6
windres=x86_64-w64-mingw32-windres
pkg_need "$windres" binutils-mingw-w64-x86-64
pkg_need cpp cpp
[[ -x "$python" ]] || pkg_fail "$python not found (Debian package python3)"

rm -rf "$out" && mkdir -p "$out" || pkg_fail "cannot create $out"

preprocessors=(cpp)
if command -v x86_64-w64-mingw32-gcc >/dev/null 2>&1; then
    preprocessors+=(mingw)
else
    echo "note: x86_64-w64-mingw32-gcc not installed; checking with cpp only"
fi

for pp in "${preprocessors[@]}"; do
    res="$out/pauzio-$pp.res"
    # The script is generated in the build tree; the icon stays in assets/.
    args=(--include-dir "$(dirname "$rc")" --include-dir "$(dirname "$ico")" -O res -o "$res")
    [[ "$pp" == cpp ]] && args+=(--preprocessor=cpp)
    echo "== windres with the $pp preprocessor"
    "$windres" "${args[@]}" "$rc" || pkg_fail "windres ($pp) could not compile $rc"
    "$python" "$checker" "$res" "$ico" "$version" || pkg_fail "$res does not match $ico and version $version"
done
