# A window manager that never maps a window asking for full screen: the
# break comes all the same, as a plain window over the whole screen, with
# one line on standard error saying so; Escape ends it, and the next break
# comes the same way.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

PAUZIO_WM=refuse-full-screen PAUZIO_TRAY=none harness_start 1920x1080
log=$(mktemp)
trap 'harness_stop; rm -f "$log"' EXIT
hour=8000
PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$log harness_run_app "$PAUZIO_E2E"
main=$(harness_wait_window "$MAIN_TITLE") || exit 1
sleep 0.5
harness_click_start "$main"
rest_shown() { harness_app_window_at "0 0 1920 1080" "$main"; }
for n in 1 2; do
    harness_wait 15 rest_shown || harness_fail "break $n: no rest window over the screen: $(tail -3 "$HARNESS_WM_LOG")"
    appeared=$(harness_now_ms)
    rest=$(rest_shown)
    grep -q "^refused" "$HARNESS_WM_LOG" || harness_fail "the window manager refused nothing"
    (($(grep -c "did not show the break full screen" "$log") == n)) ||
        harness_fail "break $n: standard error does not say once that the break is not full screen: $(cat "$log")"
    harness_server_above "$rest" "$main" || harness_fail "break $n: the main window is above the break"
    shot=$(harness_shot "faults_wm_refuses_full_screen_$n")
    harness_python "$HARNESS_DIR/fixtures/label_box.py" "$shot" $(((1920 - LABEL_W) / 2)) $(((1080 - LABEL_H) / 2)) \
        "$LABEL_W" "$LABEL_H" || harness_fail "break $n: the label is not centred"
    harness_sleep_to_phase "$appeared" "$hour" 100
    harness_escape_rest "$rest"
done
harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "faults_wm_refuses_full_screen: passed"
