#!/usr/bin/env bash
# Sets up a Debian 12 machine for Pauzio, builds it, and runs it or its tests.
#   tools/dev.sh run     install what is missing, build the program, start it
#   tools/dev.sh test    install what is missing (test tools too), build, run every test
#   tools/dev.sh windows install what is missing, build the Windows toolchain once
#                        (cached), then pauzio.exe, its folder, a zip and an installer
# Both can run again and again; the build lives in build/. Run as root, or
# as a user who may use sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PAUZIO_BUILD_DIR:-$root/build}
command=${1:-run}

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-l10n-tools libgl-dev libjpeg62-turbo-dev libxcb1-dev libxcb-randr0-dev
    libx11-dev libxcb-sync-dev libxcb-render0-dev libglib2.0-dev libfontconfig-dev libpulse-dev
    fonts-arphic-uming python3)
# The end-to-end tests' desktops: Xvfb with openbox, xfwm4 or none, trayer
# and tint2 trays, Xfce's panel, settings and notices, dconf with GNOME's
# notification settings, GNOME's and KDE's window managers (gjs runs GNOME
# Shell's notification server), Wayland compositors with XWayland, a media
# player on the session bus (mpv with its MPRIS script); and
# the packaging checks' tools (lintian, python3-debian, man-db, debootstrap
# for a clean Debian 12); Qt's private headers for the settings window's
# test under the desktops' platform themes; PulseAudio and PipeWire sound
# servers with a recording tool.
test_packages=(clang-format xvfb xauth openbox xfwm4 trayer xdotool x11-utils x11-xserver-utils wmctrl imagemagick dbus
    python3 python3-dbus python3-gi python3-pil python3-xlib cpp xfconf faketime libfaketime desktop-file-utils appstream binutils-mingw-w64-x86-64
    gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32 strace dpkg-dev file procps lintian python3-debian man-db
    debootstrap qt6-base-private-dev
    xfce4-panel xfce4-settings xfce4-notifyd dconf-service dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
    tint2 mutter gnome-shell gjs kwin-x11 kwin-wayland weston xwayland
    pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber mpv mpv-mpris)

# Windows: Debian's MinGW-w64 (posix threads), the host's Qt tools for the
# cross-built Qt, Wine on Xvfb with openbox and trayer to run it, NSIS,
# and glibc's locale sources (Wine reads a test's language from a locale).
windows_build=${PAUZIO_WINDOWS_BUILD_DIR:-$root/build-windows}
windows_packages=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools qt6-l10n-tools wine wine64 nsis xvfb xauth openbox trayer xdotool
    x11-utils wmctrl imagemagick python3 python3-pil fonts-arphic-uming locales)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0
    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}), or run this as root." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# Each group of tests runs whatever the others did; one summary at the end.
groups=() results=()
run_group() {
    local name=$1 code=0
    shift
    echo "=== $name"
    "$@" || code=$?
    groups+=("$name")
    if ((code == 0)); then results+=(passed); else results+=("FAILED (exit code $code)"); fi
}

skip_group() {
    echo "=== $1: skipped ($2)"
    groups+=("$1")
    results+=("skipped ($2)")
}

# Fewer than 4 cores and no Windows toolchain in the cache (its cold build
# takes about 12 minutes on 2 cores), unless PAUZIO_WINDOWS=always.
windows_too_slow() {
    [[ ${PAUZIO_WINDOWS:-} != always ]] && (($(nproc) < 4)) && ! "$root/tools/windows/toolchain.sh" --cached 2>/dev/null
}

summary() {
    local i failed=0
    echo
    echo "=== Summary"
    for i in "${!groups[@]}"; do
        printf '  %-34s %s\n' "${groups[$i]}" "${results[$i]}"
        [[ ${results[$i]} == passed || ${results[$i]} == skipped* ]] || failed=1
    done
    # A test that needed its second run is flaky: named, not hidden.
    [[ -z $second_runs ]] || echo "  passed only on their second run:   $second_runs"
    return "$failed"
}

# The tests of a ctest log that failed once and then passed, one line:
# each run of a test is a line "3/40 Test #7: NAME ....   Passed  1.2 sec"
# (or ***Failed, ***Timeout, ***Exception, Not Run).
second_runs=""
passed_on_second_run() {
    awk '/Test +#[0-9]+: / {
            name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
            if ($0 ~ / Passed /) passed[name] = 1; else failed[name] = 1
         }
         END { for (name in failed) if (name in passed) print name }' "$1" | sort | paste -sd ' ' -
}

# The end-to-end group, with its log kept for the summary.
e2e_group() {
    local code=0 log=$build/e2e-tests.log
    ctest_group "$build" -L '^e2e$' --repeat until-pass:2 --output-log "$log" || code=$?
    second_runs=$(passed_on_second_run "$log")
    return "$code"
}

# PAUZIO_CTEST_ARGS: more ctest options, split on spaces.
# shellcheck disable=SC2086
ctest_group() { ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" "${@:2}" ${PAUZIO_CTEST_ARGS:-}; }

known_labels='^(unit|e2e|packaging)$'

build_all() { configure -DPAUZIO_WERROR=ON && cmake --build "$build" --parallel; }

sanitized_build() {
    cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAUZIO_WERROR=ON -DPAUZIO_SANITIZE=ON &&
        cmake --build "$sanitized" --parallel
}

case "$command" in
run)
    install_missing "${build_packages[@]}"
    configure
    # Only the program: the tests are not built to start it.
    cmake --build "$build" --parallel --target pauzio
    exec "$build/app/pauzio"
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
    run_group "build" build_all
    if [[ ${results[-1]} == passed ]]; then
        run_group "unit tests" ctest_group "$build" -L '^unit$'
        # A whole desktop started on a loaded machine now and then comes up
        # late (gnome-shell's first banners, a slow panel): an end-to-end
        # test that fails gets one more run, and ctest reports both.
        run_group "end-to-end tests" e2e_group
        run_group "packaging tests" ctest_group "$build" -L '^packaging$'
        # The Windows build, its unit, end-to-end and packaging tests under Wine.
        # A cold toolchain on a machine of few cores would take most of the
        # run's time limit: skipped then, and said so, unless asked for.
        if windows_too_slow; then
            skip_group "Windows build and tests" "cold Windows toolchain on $(nproc) cores; PAUZIO_WINDOWS=always builds it"
        else
            run_group "Windows build" "$root/tools/windows/build.sh" "$windows_build"
            if [[ ${results[-1]} == passed ]]; then
                run_group "Windows tests under Wine" ctest_group "$windows_build" -LE wine_pending --repeat until-pass:2
            fi
        fi
        # A test with none of those labels still runs.
        if ! ctest --test-dir "$build" -N -LE "$known_labels" | grep -q 'Total Tests: 0'; then
            run_group "other tests" ctest_group "$build" -LE "$known_labels"
        fi
    fi
    # The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
    # leak checking on.
    sanitized=${build}-sanitize
    run_group "sanitizer build" sanitized_build
    if [[ ${results[-1]} == passed ]]; then
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            run_group "unit tests under the sanitizers" ctest_group "$sanitized" -L unit
    fi
    summary
    ;;
windows)
    install_missing "${windows_packages[@]}"
    exec "$root/tools/windows/build.sh" "$windows_build"
    ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
