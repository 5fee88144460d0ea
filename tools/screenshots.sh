#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata points software centres
# to (docs/screenshots/), from real runs of the built program on Xvfb
# (1920x1080) with openbox and trayer, the end-to-end tests' desktop, and
# no settings file:
#   main-window.png  the main window as it starts, in a 640x360 part of a
#                    plain desktop
#   break.png        a break with its default five minutes, the whole
#                    screen scaled to half; from a run with --start
#                    --interval 6, the shortest interval that a five-minute
#                    break is shorter than, so it takes six minutes
# Needs the test packages of tools/dev.sh (xvfb, openbox, trayer, xdotool,
# x11-xserver-utils, imagemagick).
# Usage: tools/screenshots.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build}/app/pauzio
out=$root/docs/screenshots
[[ -x "$program" ]] || { echo "no program at $program: build it first" >&2; exit 1; }

source "$root/tests/e2e/harness.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/config-dirs
export PAUZIO_SHOTS=$work HARNESS_APP_LOG=$work/pauzio.log
# The program ends before the X server does; its log is shown when a step failed.
finish() {
    local code=$?
    set +e
    [[ -n "${APP_PID:-}" ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    harness_stop
    ((code == 0)) || cat "$work/pauzio.log" >&2
    rm -rf "$work"
}
trap finish EXIT

harness_start 1920x1080
xsetroot -solid '#4a6785'
mkdir -p "$out"

harness_run_app "$program"
main=$(harness_main_window)
sleep 1
read -r x y w h <<<"$(harness_outer "$main")"
left=$((x + w / 2 - 320)) top=$((y + h / 2 - 180))
convert "$(harness_shot main)" -crop "640x360+$left+$top" +repage -strip "$out/main-window.png"
kill "$APP_PID" && wait "$APP_PID" || true

harness_run_app "$program" --start --interval 6
main=$(harness_main_window)
echo "waiting six minutes for the break"
harness_wait 400 harness_other_window "$main" || harness_fail "no break within 400 s of the start"
rest=$(harness_other_window "$main")
harness_wait 5 harness_covers "$rest" "1920 1080" || harness_fail "the break does not cover the screen"
sleep 2
convert "$(harness_shot break)" -resize 50% -strip -colors 256 "$out/break.png"

for shot in "$out/main-window.png" "$out/break.png"; do
    echo "$shot: $(identify -format '%wx%h' "$shot"), $(($(stat -c %s "$shot") / 1024)) kB"
done
