# An undecodable picture: the rest window still opens over the whole screen,
# black everywhere but for the centred label with its three lines.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

export PAUZIO_E2E_HOUR_MS=3000
harness_start 1920x1080
harness_run_app "$PAUZIO_E2E" --broken-picture
main=$(harness_main_window) || exit 1
harness_click_start "$main"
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
harness_escape_rest "$rest"
kill -0 "$APP_PID" || harness_fail "the program ended after the rest window closed"
wmctrl -i -c "$main"
harness_expect_exit 0 10
echo "broken_picture_e2e: passed"
