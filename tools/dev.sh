#!/usr/bin/env bash
# Sets up a Debian 12 machine for Pauzio, builds it, and runs it or its tests.
#   tools/dev.sh run     install what is missing, build, start the program
#   tools/dev.sh test    install what is missing (test tools too), build, run every test
# Both can run again and again; the build lives in build/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PAUZIO_BUILD_DIR:-$root/build}
command=${1:-run}

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev libxcb1-dev libxcb-render0-dev
    fonts-arphic-uming)
test_packages=(xvfb xauth openbox xfwm4 trayer xdotool x11-utils x11-xserver-utils wmctrl imagemagick dbus
    python3 python3-dbus python3-gi python3-pil cpp xfconf faketime libfaketime desktop-file-utils appstream binutils-mingw-w64-x86-64
    gcc-mingw-w64-x86-64-win32 strace dpkg-dev file)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0
    local sudo=()
    if ((EUID != 0)); then sudo=(sudo); fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$build" --parallel
}

case "$command" in
run)
    install_missing "${build_packages[@]}"
    configure_and_build
    exec "$build/app/pauzio"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build -DPAUZIO_WERROR=ON
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" ${PAUZIO_CTEST_ARGS:-}
    # The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
    # leak checking on.
    sanitized=${build}-sanitize
    cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAUZIO_WERROR=ON -DPAUZIO_SANITIZE=ON
    cmake --build "$sanitized" --parallel
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$sanitized" -L unit --output-on-failure --parallel "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
