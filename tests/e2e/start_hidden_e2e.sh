# Started as the session starts it, "pauzio --start --hidden", with an hour
# of PAUZIO_E2E_HOUR_MS: no window ever shows, one icon waits in the tray,
# and the break comes after the hour with no click. A double-click on the
# icon then brings the main window back, and Escape ends the program.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

# Long enough that the next break does not open while the window is
# brought back and closed: on a loaded machine that takes several seconds.
export PAUZIO_E2E_HOUR_MS=20000
hour=$PAUZIO_E2E_HOUR_MS
harness_start 1920x1080
started=$(harness_now_ms)
harness_run_app "$PAUZIO_E2E" --start --hidden

# Until the break: never a viewable main window, and the icon in the tray.
rest=""
while (($(harness_now_ms) - started < hour + 5000)); do
    harness_has_window PauzioV0.1 && harness_fail "the main window showed after --hidden"
    rest=$(harness_other_window 0) && break
    sleep 0.05
done
[[ -n "$rest" ]] || harness_fail "no break within $((hour + 5000)) ms of the start"
appeared=$(harness_now_ms)
((appeared - started >= hour - 300)) || harness_fail "the break came $((appeared - started)) ms after the start, before the hour"
(($(harness_tray_icon_count) == 1)) || harness_fail "$(harness_tray_icon_count) tray icons, expected 1"
harness_log "break $((appeared - started)) ms after the start"
harness_shot start_hidden_break >/dev/null

harness_activate "$rest"
xdotool key Escape
harness_wait 2 bash -c "! xwininfo -id $rest | grep -q IsViewable" || harness_fail "Escape did not close the break"
harness_has_window PauzioV0.1 && harness_fail "the main window showed after the break"

read -r _ ix iy iw ih <<<"$(harness_tray_icons)"
xdotool mousemove "$((ix + iw / 2))" "$((iy + ih / 2))" click --repeat 2 --delay 80 1
harness_wait 5 harness_has_window PauzioV0.1 || harness_fail "a double-click on the icon did not bring the window back"
main=$(harness_window PauzioV0.1)
sleep 0.5
harness_shot start_hidden_restored >/dev/null
harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "start_hidden_e2e: passed"
