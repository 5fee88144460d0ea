# The tray goes away and comes back, or comes only after the program:
#   1. with trayer up, minimising hides the window into an icon; trayer is
#      killed and started again: the icon docks in the new trayer and a
#      double-click on it brings the window back, mapped and active.
#   2. no tray at the start; trayer starts later: minimising now hides the
#      window and docks an icon, and a double-click brings it back.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

restart_case() {
    export PAUZIO_TRAY=trayer
    harness_start 1920x1080
    harness_run_app "$PAUZIO"
    window=$(harness_main_window) || exit 1
    xdotool windowminimize "$window"
    harness_wait 5 harness_hidden_in_tray "$window" ||
        harness_fail "minimised: map state $(harness_map_state "$window"), $(harness_tray_icon_count) icons"

    kill "$HARNESS_TRAY_PID"
    wait "$HARNESS_TRAY_PID" 2>/dev/null
    harness_wait 5 bash -c '! xdotool search --classname trayer' || harness_fail "trayer did not go away"
    sleep 0.5
    kill -0 "$APP_PID" || harness_fail "the program ended when the tray went away"
    harness_start_tray
    harness_wait 10 harness_has_one_icon ||
        harness_fail "no icon docked in the new trayer: $(harness_tray_icon_count) icons"
    harness_shot faults_tray_restart_docked >/dev/null
    harness_double_click_icon
    harness_wait 5 harness_restored "$window" ||
        harness_fail "double-click on the new icon: map state $(harness_map_state "$window"), $(harness_net_wm_state "$window")"
}

late_case() {
    export PAUZIO_TRAY=none
    harness_start 1920x1080
    harness_run_app "$PAUZIO"
    window=$(harness_main_window) || exit 1
    sleep 0.5
    harness_start_tray
    sleep 1
    xdotool windowminimize "$window"
    harness_wait 5 harness_hidden_in_tray "$window" ||
        harness_fail "minimised after a late tray: map state $(harness_map_state "$window"), $(harness_tray_icon_count) icons, $(harness_net_wm_state "$window")"
    harness_shot faults_tray_late_docked >/dev/null
    harness_double_click_icon
    harness_wait 5 harness_restored "$window" ||
        harness_fail "double-click: map state $(harness_map_state "$window"), $(harness_net_wm_state "$window")"
}

for case in restart late; do
    harness_log "case: $case"
    (
        # A subshell has no EXIT trap of its own: each case's desktop ends with it.
        trap harness_stop EXIT
        "${case}_case"
        wmctrl -i -c "$window"
        harness_expect_exit 0 10
    ) || exit 1
done
echo "faults_tray_restart: passed"
