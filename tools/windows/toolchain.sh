#!/usr/bin/env bash
# Builds the Windows toolchain once: Qt's qtbase and libjpeg-turbo
# cross-built for x86_64-w64-mingw32 from Debian's own source packages, into
# a cache folder outside the checkout. The folder's name carries a key made of
# the source versions, the compiler's version, the host tools' version and the
# options below; a folder whose key matches is used as it is.
#   tools/windows/toolchain.sh        prints the toolchain folder on its last line
#   tools/windows/toolchain.sh --cached   builds nothing: exit code 0 if the
#                                         cache holds the toolchain, 1 if not
# PAUZIO_WINDOWS_CACHE   the cache (default ~/.cache/pauzio)
# PAUZIO_WINDOWS_JOBS    parallel compile jobs (default: every core)
set -euo pipefail

only_check=false
[[ ${1:-} == --cached ]] && only_check=true
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${PAUZIO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pauzio}
jobs=${PAUZIO_WINDOWS_JOBS:-$(nproc)}
triple=x86_64-w64-mingw32
toolchain_file=$root/cmake/mingw_w64_toolchain.cmake

say() { echo "toolchain: $*" >&2; }
fail() {
    say "$*"
    exit 1
}

# Qt's configure: what the program and its tests use (Core, Gui, Widgets,
# Test, the windows platform plugin), nothing else. Some features are off only
# because the build does not finish with them: Debian's tarball drops the
# wintab headers (tabletevent); dynamicgl stays on without opengl and breaks
# the platform plugin; the DirectWrite font database needs direct2d too.
# Debian's cross patch turns androiddeployqt on in every cross build.
# Qt's bundled FreeType is built for the offscreen platform plugin, on which
# the unit tests run, as they do on Linux; the program itself draws its text
# with the Windows font engine.
qt_options=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_androiddeployqt=OFF -DFEATURE_testlib=ON
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
)
# libjpeg-turbo as a static library; no SIMD, so no assembler is needed.
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)

for tool in "$triple-g++-posix" "$triple-gcc-posix" "$triple-windres" cmake ninja dpkg-source apt-get; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run tools/dev.sh windows, which installs it"
done
host_tools=/usr/lib/qt6/libexec/moc
[[ -x $host_tools ]] || fail "the host's Qt tools are missing (Debian packages qt6-base-dev, qt6-base-dev-tools)"

# A private source list, so that the system's apt set-up stays as it is:
# deb-src of the archive the system installs from.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
system_sources=/etc/apt/sources.list.d/debian.sources
uri=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' "$system_sources" 2>/dev/null || true)
keyring=$(awk '/^Signed-By:/ {print $2; exit}' "$system_sources" 2>/dev/null || true)
cat >"$apt_dir/parts/src.sources" <<EOF
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: ${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
# As root, apt would hand the download to its own user, who cannot write here.
((EUID == 0)) && apt_options+=(-o APT::Sandbox::User=root)
source_version() { { apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null || true; } | awk '/^Version:/ {print $2; exit}'; }

qt_version=$(source_version qt6-base)
if [[ -z $qt_version ]]; then
    apt-get "${apt_options[@]}" -qq update || fail "the source list of Debian's archive could not be read"
    qt_version=$(source_version qt6-base)
fi
jpeg_version=$(source_version libjpeg-turbo)
[[ -n $qt_version && -n $jpeg_version ]] || fail "Debian's archive lists no qt6-base or libjpeg-turbo source"
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
[[ ${host_version%%+*} == "${qt_version%%+*}" ]] ||
    fail "the host's Qt tools ($host_version) are not the version of Qt's source ($qt_version)"
compiler_version="$("$triple-g++-posix" -dumpfullversion) $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix 2>/dev/null || true)"

key=$(printf '%s\n' "$qt_version" "$jpeg_version" "$host_version" "$compiler_version" \
    "${qt_options[*]}" "${jpeg_options[*]}" "$(cat "$toolchain_file")" | sha256sum | cut -c1-16)
prefix=$cache/windows-toolchain-$key
if $only_check; then
    [[ -f $prefix/complete ]]
    exit
fi
if [[ -f $prefix/complete ]]; then
    say "restored $prefix (qtbase $qt_version, libjpeg-turbo $jpeg_version)"
    echo "$prefix"
    exit 0
fi

say "building qtbase $qt_version and libjpeg-turbo $jpeg_version for $triple with $jobs jobs"
started=$SECONDS
work=$cache/work-$key
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"
# Qt's installed qt.toolchain.cmake names the toolchain file it was built
# with: the copy inside the cache folder stays where it was.
cp "$toolchain_file" "$prefix/toolchain.cmake"

unpack() {
    local package=$1 version=$2 into=$3
    (cd "$work" && apt-get "${apt_options[@]}" -qq source --download-only "$package=$version") >&2 ||
        fail "the source of $package $version could not be downloaded"
    (cd "$work" && dpkg-source --no-check -x "${package}_${version#*:}.dsc" "$into") >/dev/null ||
        fail "the source of $package $version could not be unpacked"
}

unpack libjpeg-turbo "$jpeg_version" jpeg-src
cmake -S "$work/jpeg-src" -B "$work/jpeg-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix/jpeg" "${jpeg_options[@]}" >"$work/jpeg-configure.log" 2>&1 ||
    fail "libjpeg-turbo's configure failed: $work/jpeg-configure.log"
nice -n 19 cmake --build "$work/jpeg-build" --parallel "$jobs" >"$work/jpeg-build.log" 2>&1 ||
    fail "libjpeg-turbo's build failed: $work/jpeg-build.log"
cmake --install "$work/jpeg-build" >/dev/null || fail "libjpeg-turbo could not be installed"

unpack qt6-base "$qt_version" qt-src
cmake -S "$work/qt-src" -B "$work/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix/qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${qt_options[@]}" >"$work/qt-configure.log" 2>&1 ||
    fail "Qt's configure failed: $work/qt-configure.log"
nice -n 19 cmake --build "$work/qt-build" --parallel "$jobs" >"$work/qt-build.log" 2>&1 ||
    fail "Qt's build failed: $work/qt-build.log"
cmake --install "$work/qt-build" >/dev/null || fail "Qt could not be installed"

printf 'qtbase %s\nlibjpeg-turbo %s\nhost tools %s\ncompiler %s\nbuilt in %d s with %d jobs\n' \
    "$qt_version" "$jpeg_version" "$host_version" "$compiler_version" $((SECONDS - started)) "$jobs" >"$prefix/complete"
rm -rf "$work"
say "built $prefix in $((SECONDS - started)) s"
echo "$prefix"
