# Two monitors side by side, the right one primary: the main window is
# centred on the primary monitor and a break covers that monitor only; the
# other one stays uncovered.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

harness_start 3840x1080
harness_two_monitors

PAUZIO_E2E_HOUR_MS=3000 harness_run_app "$PAUZIO_E2E"
main=$(harness_wait_window "$MAIN_TITLE") || exit 1
harness_wait_frame "$main"
sleep 0.3
outer=$(harness_outer "$main")
expected=$(harness_centred_main "1920 0 1920 1080")
[[ "$outer" == "$expected" ]] || harness_fail "main window at $outer, expected centred on the primary monitor: $expected"

harness_click_start "$main"
rest_shown() {
    local id
    for id in $(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null); do
        [[ "$id" != "$main" && "$(harness_geometry "$id")" == "1920 0 1920 1080" ]] && return 0
    done
    return 1
}
harness_wait 10 rest_shown || harness_fail "no rest window over the primary monitor (1920 0 1920 1080)"
shot=$(harness_shot multi_monitor_break)
# The left monitor shows the bare root window (black); the right one the chart.
left=$(convert "$shot" -crop 1920x1080+0+0 -format "%[fx:mean]" info:)
right=$(convert "$shot" -crop 1920x1080+1920+0 -format "%[fx:mean]" info:)
python3 -c "import sys; sys.exit(0 if $left < 0.05 and $right > 0.5 else 1)" ||
    harness_fail "left monitor brightness $left (expected dark), right $right (expected the chart)"
kill "$APP_PID"
echo "e2e_multi_monitor: passed"
