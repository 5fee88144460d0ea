#!/usr/bin/env bash
# Installs the Debian package as a reader of the README would on a new
# Debian 12 system, and as strictly as possible: into a minimal Debian 12
# root (debootstrap --variant=minbase, no desktop, no fonts) with
# `apt-get install --no-install-recommends ./pauzio_*.deb`, so that only
# Depends is pulled in. The installed program must then start on X
# (Xvfb on this machine, QT_QPA_PLATFORM=xcb) and map its main window:
# whatever it cannot start without and Depends lacks fails here.
#
# The debootstrap root is made once and kept in CACHE_DIR, with the packages
# apt downloads; each run installs into a fresh copy of it in WORK_DIR.
# Needs root (debootstrap, chroot) and Debian's mirror. PAUZIO_DEBIAN_MIRROR
# and PAUZIO_DEBIAN_SECURITY name other mirrors.
# Usage: deb_clean_install.sh DEB_DIR VERSION CACHE_DIR WORK_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

dir=$1 version=$2 cache=$3 work=$4
mirror=${PAUZIO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${PAUZIO_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
suite=bookworm
title=PauzioV0.1

command -v debootstrap >/dev/null 2>&1 || pkg_skip "debootstrap not found (Debian package debootstrap)"
((EUID == 0)) || pkg_skip "debootstrap and chroot need root"
pkg_need Xvfb xvfb
pkg_need xwininfo x11-utils
deb="$dir/pauzio_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || pkg_fail "no $deb; the test deb_package builds it"
started=$SECONDS
elapsed() { echo "$((SECONDS - started)) s"; }

base="$cache/root" archives="$cache/archives"
if [[ ! -f "$base/.complete" ]]; then
    echo "== debootstrap $suite into $base (once; later runs reuse it)"
    rm -rf "$base" && mkdir -p "$cache" "$archives" || pkg_fail "cannot create $cache"
    debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log" >&2; pkg_fail "debootstrap $suite from $mirror failed"; }
    # The updates and security suites, as an installed system has them.
    cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
    touch "$base/.complete"
    echo "debootstrap done after $(elapsed)"
fi

root="$work/root"
rm -rf "$work" && mkdir -p "$work" || pkg_fail "cannot create $work"
cp -a "$base" "$root" || pkg_fail "cannot copy $base"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" || pkg_fail "cannot give the root this machine's resolver"
# The packages downloaded by earlier runs (hard links where they can be).
cp -al "$archives/." "$root/var/cache/apt/archives/" 2>/dev/null ||
    cp -a "$archives/." "$root/var/cache/apt/archives/" 2>/dev/null
cp "$deb" "$root/tmp/" || pkg_fail "cannot copy the package into the root"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
echo "== apt-get install --no-install-recommends ./$(basename "$deb")"
in_root apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; pkg_fail "apt-get update failed"; }
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" \
    >>"$work/apt.log" 2>&1 || { tail -30 "$work/apt.log" >&2; pkg_fail "apt-get install failed"; }
cp -n "$root"/var/cache/apt/archives/*.deb "$archives/" 2>/dev/null
echo "installed $(grep -c '^Setting up ' "$work/apt.log") packages (the list is in $work/apt.log) after $(elapsed)"

missing=$(in_root ldd /usr/bin/pauzio | grep "not found")
[[ -z "$missing" ]] || pkg_fail "unresolved libraries in the root:"$'\n'"$missing"
# The rest window asks for the face by family name; fontconfig must know it.
in_root fc-list : family | grep -q "AR PL UMing CN" || pkg_fail "fontconfig in the root knows no \"AR PL UMing CN\""

# The X server runs on this machine; the program in the root reaches it
# through the abstract socket, which a chroot shares.
displayfile="$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$displayfile" >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
for ((i = 0; i < 100; i++)); do
    [[ -s "$displayfile" ]] && break
    sleep 0.1
done
[[ -s "$displayfile" ]] || pkg_fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$displayfile")"

in_root env QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp DBUS_SESSION_BUS_ADDRESS=disabled: \
    /usr/bin/pauzio >"$work/pauzio.log" 2>&1 &
app=$!
mapped() { xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; }
for ((i = 0; i < 200; i++)); do
    mapped && break
    kill -0 "$app" 2>/dev/null || { cat "$work/pauzio.log" >&2; pkg_fail "the installed program ended before showing its window"; }
    sleep 0.1
done
mapped || { cat "$work/pauzio.log" >&2; pkg_fail "no window titled $title within 20 s"; }
command -v import >/dev/null 2>&1 && import -window root "$work/main-window.png" 2>/dev/null
echo "the main window \"$title\" is up ($(xwininfo -name "$title" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')), after $(elapsed)"
# The copy is large; it is kept only when something failed.
cleanup
trap - EXIT
rm -rf "$root"
