#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the tree a desktop
# expects: exactly the program, its desktop entry, metainfo, theme icons,
# manual pages (English, and Chinese under zh_CN), copyright and changelog;
# no RPATH in the program; the entry's Exec= and Icon= resolve inside the
# tree; AppStream accepts the tree as a whole (the launchable points at the
# installed entry); and the installed program starts.
# Usage: install_tree.sh CMAKE BUILD_DIR WORK_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

cmake=$1 build=$2 work=$3
prefix="$work/prefix"
rm -rf "$work" && mkdir -p "$work" || pkg_fail "cannot create $work"

env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" || pkg_fail "cmake --install failed"

app_id=io.github.pauzio.Pauzio
expected=(
    bin/pauzio
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/icons/hicolor/16x16/apps/pauzio.png
    share/icons/hicolor/32x32/apps/pauzio.png
    share/icons/hicolor/48x48/apps/pauzio.png
    share/icons/hicolor/64x64/apps/pauzio.png
    share/icons/hicolor/128x128/apps/pauzio.png
    share/icons/hicolor/256x256/apps/pauzio.png
    share/icons/hicolor/scalable/apps/pauzio.svg
    share/doc/pauzio/copyright
    share/doc/pauzio/changelog.gz
    share/man/man1/pauzio.1.gz
    share/man/zh_CN/man1/pauzio.1.gz
)
# Nothing more (no test programs, static libraries or headers), nothing less.
if ! diff -u <(printf '%s\n' "${expected[@]}" | sort) \
             <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort); then
    pkg_fail "installed files differ from the expected list (- expected, + installed)"
fi
[[ -x "$prefix/bin/pauzio" ]] || pkg_fail "bin/pauzio is not executable"
# It links only system libraries: an RPATH would point into the prefix (or the
# build tree) and is rejected in Debian packages.
pkg_need readelf binutils
if readelf -d "$prefix/bin/pauzio" | grep -E '\((RPATH|RUNPATH)\)'; then
    pkg_fail "bin/pauzio carries an RPATH"
fi

desktop="$prefix/share/applications/$app_id.desktop"
key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_name=$(key Exec | awk '{print $1}')
icon_name=$(key Icon)
[[ -n "$exec_name" && -x "$prefix/bin/$exec_name" ]] ||
    pkg_fail "Exec=$exec_name does not name an installed program in bin/"
for size in 16x16 32x32 48x48 256x256; do
    [[ -f "$prefix/share/icons/hicolor/$size/apps/$icon_name.png" ]] ||
        pkg_fail "Icon=$icon_name has no $size theme icon"
done

# Both installed manual pages render without a warning, each in its
# language.
pkg_need man man-db
for page in man/man1/pauzio.1.gz:NAME man/zh_CN/man1/pauzio.1.gz:名称; do
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/${page%%:*}" 2>"$work/man.err")
    [[ -s "$work/man.err" ]] && pkg_fail "man -l share/${page%%:*} warns: $(cat "$work/man.err")"
    [[ "$(sed -n 3p <<<"$shown")" == "${page##*:}" ]] || pkg_fail "share/${page%%:*} does not start with ${page##*:}"
done

pkg_need appstreamcli appstream
appstreamcli validate-tree --no-net --strict "$prefix" || pkg_fail "appstreamcli rejected the installed tree"

pkg_runs "$prefix/bin/pauzio" "$work/pauzio.log"
echo "install tree OK"
