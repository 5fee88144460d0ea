#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control fields (Debian
# package names in Depends, found by dpkg-shlibdeps plus the CJK font and the
# xcb platform plugin's package; a Maintainer with an e-mail address) and its
# contents (under /usr, root-owned, sane modes, the manual pages and docs). With PAUZIO_INSTALL_DEB=1
# (needs root; CI sets it) it also installs the package with apt-get, which
# pulls the dependencies, starts the installed program and removes it again.
# Usage: deb_package.sh CPACK BUILD_DIR WORK_DIR VERSION
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

cpack=$1 build=$2 work=$3 version=$4
pkg_need dpkg-deb dpkg
pkg_need dpkg-shlibdeps dpkg-dev
rm -rf "$work" && mkdir -p "$work" || pkg_fail "cannot create $work"

(cd "$build" && "$cpack" -G DEB -B "$work") || pkg_fail "cpack -G DEB failed"
arch=$(dpkg --print-architecture)
deb="$work/pauzio_${version}_${arch}.deb"
[[ -f "$deb" ]] || { ls "$work" >&2; pkg_fail "no $(basename "$deb") in $work"; }
dpkg-deb -I "$deb" || pkg_fail "dpkg-deb cannot read $deb"

status=0
problem() { echo "problem: $*" >&2; status=1; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
while read -r name want; do
    got=$(field "$name")
    [[ "$got" == "$want" ]] || problem "$name is '$got', want '$want'"
done <<EOT
Package pauzio
Version $version
Architecture $arch
Section utils
Homepage https://github.com/pauzio/pauzio
EOT
[[ -n "$(field Maintainer)" ]] || problem "no Maintainer"
[[ -n "$(field Description)" ]] || problem "no Description"

# Depends: every entry a Debian package name (not a library file name), and
# the libraries and the font the program needs at run time among them.
mapfile -t depends < <(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$')
echo "Depends: ${depends[*]}"
for dep in "${depends[@]}"; do
    [[ "$dep" =~ ^[a-z0-9][a-z0-9.+-]+(:[a-z0-9]+)?$ ]] || problem "'$dep' is not a Debian package name"
done
# Qt loads its xcb platform plugin at run time, where dpkg-shlibdeps does not
# look: the package that holds it on this machine must be named too.
xcb_plugin=$(dpkg-query -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | head -1 | cut -d: -f1)
for need in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libxcb1 libc6 fonts-arphic-uming $xcb_plugin; do
    [[ " ${depends[*]} " == *" $need "* ]] || problem "Depends lacks $need"
done
# The sound server's library, opened at run time to see a call.
[[ ",$(field Recommends | tr -d ' ')," == *,libpulse0,* ]] || problem "Recommends '$(field Recommends)' lacks libpulse0"
contact='^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
[[ "$(field Maintainer)" =~ $contact ]] || problem "Maintainer '$(field Maintainer)' is not 'Name <e-mail address>'"

# Contents: paths, owners and modes as dpkg-deb -c lists them.
listing=$(dpkg-deb -c "$deb") || pkg_fail "dpkg-deb -c failed"
app_id=io.github.pauzio.Pauzio
for path in usr/bin/pauzio "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" usr/share/icons/hicolor/scalable/apps/pauzio.svg \
    usr/share/man/man1/pauzio.1.gz usr/share/man/zh_CN/man1/pauzio.1.gz usr/share/doc/pauzio/{copyright,changelog.gz} \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/pauzio.png; do
    grep -q " \./$path\$" <<<"$listing" || problem "package lacks /$path"
done
while read -r mode owner _ _ _ path _; do
    [[ "$path" == ./ || "$path" == ./usr/* ]] || problem "$path lies outside /usr"
    [[ "$owner" == root/root ]] || problem "$path is owned by $owner"
    case "$mode" in
    d*) [[ "$mode" == drwxr-xr-x ]] || problem "directory $path has mode $mode" ;;
    -*) if [[ "$path" == ./usr/bin/* ]]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi
        [[ "$mode" == "$want" ]] || problem "$path has mode $mode, want $want" ;;
    *) problem "$path is not a plain file or directory ($mode)" ;;
    esac
done <<<"$listing"
((status == 0)) || pkg_fail "$(basename "$deb") has problems (see above)"
echo "$(basename "$deb"): control fields and contents OK"

if [[ "${PAUZIO_INSTALL_DEB:-}" != 1 ]]; then
    echo "note: installing the package is skipped; set PAUZIO_INSTALL_DEB=1 (as root) to install, start and remove it"
    exit 0
fi

((EUID == 0)) || pkg_fail "PAUZIO_INSTALL_DEB=1 needs root (apt-get install, dpkg -r)"
installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == *"ok installed" ]]; }
if installed pauzio; then
    pkg_fail "pauzio is already installed on this system; remove it (dpkg -r pauzio) before running this test"
fi
# Another apt-get or dpkg (an unattended upgrade, a parallel job) may hold the
# dpkg lock for a while: wait for it rather than fail.
lock_wait=300
remove_package() {
    local i output
    for ((i = 0; i < lock_wait; i++)); do
        output=$(dpkg -r pauzio 2>&1) && { echo "$output"; return 0; }
        grep -qi "lock" <<<"$output" || { echo "$output" >&2; return 1; }
        sleep 1
    done
    echo "$output" >&2
    return 1
}
trap 'remove_package >/dev/null 2>&1' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -o "DPkg::Lock::Timeout=$lock_wait" "$deb" ||
    pkg_fail "apt-get install $deb failed"
[[ -x /usr/bin/pauzio ]] || pkg_fail "/usr/bin/pauzio is missing after installing"
libraries=$(ldd /usr/bin/pauzio 2>&1)
if grep -q "not found" <<<"$libraries"; then
    echo "$libraries" >&2
    pkg_fail "the installed program has unresolved libraries"
fi
# The rest window asks for the face by family name; fontconfig must know it.
if command -v fc-list >/dev/null 2>&1; then
    families=$(fc-list : family)
    grep -q "AR PL UMing CN" <<<"$families" || pkg_fail "fontconfig knows no \"AR PL UMing CN\" after installing pauzio"
else
    installed fonts-arphic-uming || pkg_fail "fonts-arphic-uming is not installed after installing pauzio"
fi
pkg_runs /usr/bin/pauzio "$work/installed.log"

remove_package || pkg_fail "dpkg -r pauzio failed"
trap - EXIT
for path in /usr/bin/pauzio "/usr/share/applications/$app_id.desktop"; do
    [[ ! -e "$path" ]] || pkg_fail "$path is still there after dpkg -r pauzio"
done
echo "installed, started and removed the package"
