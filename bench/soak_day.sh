#!/usr/bin/env bash
# A day of use in accelerated time: the real program (its test build, whose
# timers all run N times faster) on Xvfb with openbox and trayer, started,
# armed, and its RSS sampled once per simulated hour, half-way between two
# breaks. The memory should stay flat after the first break.
#   bench/soak_day.sh [HOURS=24] [SPEEDUP=120]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
hours=${1:-24}
speedup=${2:-120}
build=${PAUZIO_BUILD_DIR:-$root/build}
source "$root/tests/e2e/harness.sh"

cmake --build "$build" --target pauzio_e2e >/dev/null || exit 1
harness_start 1920x1080
PAUZIO_E2E_SPEEDUP=$speedup harness_run_app "$build/tests/e2e/pauzio_e2e"
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no main window"
window=$(harness_window PauzioV0.1)
read -r x y _ _ <<<"$(harness_geometry "$window")"
xdotool mousemove $((x + 100)) $((y + 24)) click 1

hour_real=$(python3 -c "print(3600 / $speedup)")
rss() { awk '/^VmRSS/{print $2}' "/proc/$APP_PID/status"; }
echo "| simulated time | RSS (kB) |"
echo "|---:|---:|"
first_after_break=""
max_after_break=0
for ((h = 0; h <= hours; h++)); do
    kill -0 "$APP_PID" 2>/dev/null || harness_fail "the program ended at hour $h"
    kb=$(rss)
    if ((h == 0)); then echo "| start | $kb |"; else echo "| $((h - 1)):30 | $kb |"; fi
    if ((h >= 2)); then
        [[ -z "$first_after_break" ]] && first_after_break=$kb
        ((kb > max_after_break)) && max_after_break=$kb
    fi
    # Samples half an hour after each tick: between breaks, never inside one.
    if ((h == 0)); then sleep "$(python3 -c "print($hour_real * 0.5)")"; else sleep "$hour_real"; fi
done
growth=$((max_after_break - first_after_break))
echo
echo "RSS growth from 1:30 (after the first break) to the end: ${growth} kB"
wmctrl -c PauzioV0.1
