# An undecodable picture: the rest window still opens over the whole screen,
# black everywhere but for the centred label with its three lines.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

export PAUZIO_E2E_HOUR_MS=2000
harness_start 1920x1080
harness_run_app "$PAUZIO_E2E" --broken-picture
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no window titled PauzioV0.1"
main=$(harness_window PauzioV0.1)
harness_wait 5 harness_active_is "$main" || xdotool windowactivate --sync "$main"
harness_click_client "$main" 100 24
harness_wait 10 harness_other_window "$main" || harness_fail "no rest window with a broken picture"
appeared=$(harness_now_ms)
rest=$(harness_other_window "$main")
geometry=$(harness_geometry "$rest")
[[ "$geometry" == "0 0 1920 1080" ]] || harness_fail "rest window at $geometry, expected 0 0 1920 1080"
# Past the first second, when the countdown line shows too.
sleep 1.3
shot=$(harness_shot broken_picture_rest)
harness_python "$here/shot_check.py" broken "$shot" || harness_fail "the rest window does not look right: $shot"
kill -0 "$APP_PID" || harness_fail "the program ended"

# The hourly timer goes on: close early in an hour, then the main window.
harness_sleep_to_phase "$appeared" "$PAUZIO_E2E_HOUR_MS" 100
xdotool windowactivate --sync "$rest"
xdotool key Escape
harness_wait 2 bash -c "! xwininfo -id $rest | grep -q IsViewable" || harness_fail "Escape did not close the rest window"
kill -0 "$APP_PID" || harness_fail "the program ended after the rest window closed"
wmctrl -c PauzioV0.1
harness_expect_exit 0 10
echo "broken_picture_e2e: passed"
