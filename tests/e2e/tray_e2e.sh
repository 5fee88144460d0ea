# Minimising the main window, with and without a tray.
#   tray_e2e.sh trayer: the window is hidden (unmapped, not in the window
#     list) and one icon is embedded in trayer; a single click or a right
#     click on it changes nothing, a double-click brings the window back
#     normal and active; minimising again still gives one icon; Escape ends
#     the program with 0 and the icon goes away.
#   tray_e2e.sh none: no tray at all, so minimising leaves the window iconic
#     in the window list, and the window manager can restore it.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

mode=${1:-trayer}
export PAUZIO_TRAY=$mode
harness_start 1920x1080
harness_run_app "$PAUZIO"
window=$(harness_main_window) || exit 1

hidden_in_tray() { harness_hidden_in_tray "$window"; }
restored() { harness_restored "$window"; }
iconic() {
    harness_net_wm_state "$window" | grep -q _NET_WM_STATE_HIDDEN && harness_listed "$window" &&
        xprop -id "$window" WM_STATE | grep -q 'window state: Iconic'
}

# The caption turns to "停止" on a click on the button: kept as a screenshot.
before=$(harness_shot "tray_${mode}_main_before_click")
harness_click_start "$window"
sleep 0.5
after=$(harness_shot "tray_${mode}_main_after_click")
# shellcheck disable=SC2046
harness_python "$HARNESS_DIR/shot_check.py" text-differ "$before" "$after" $(harness_start_button "$window") ||
    harness_fail "the button's caption did not change after a click"
case "$mode" in
trayer)
    (($(harness_tray_icon_count) == 0)) || harness_fail "a tray icon before minimising"
    xdotool windowminimize "$window"
    harness_wait 5 hidden_in_tray || harness_fail "minimised: map state $(harness_map_state "$window"), $(harness_tray_icon_count) tray icons"
    harness_shot "tray_${mode}_icon" >/dev/null
    read -r icon ix iy iw ih <<<"$(harness_tray_icons)"
    harness_log "tray icon $icon ${iw}x${ih} at $ix,$iy"
    cx=$((ix + iw / 2)) cy=$((iy + ih / 2))

    # A single click and a right click leave the window hidden, and open nothing.
    for button in 1 3; do
        xdotool mousemove "$cx" "$cy" click "$button"
        sleep 1
        hidden_in_tray || harness_fail "a click with button $button on the icon changed the window"
        [[ $button == 3 ]] && xdotool key Escape
        harness_has_window "$MAIN_TITLE" && harness_fail "the window came back after button $button"
    done
    kill -0 "$APP_PID" || harness_fail "the program ended after clicks on the icon"

    xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
    harness_wait 5 restored || harness_fail "double-click: map state $(harness_map_state "$window"), $(harness_net_wm_state "$window"), active $(xdotool getactivewindow)"
    harness_shot "tray_${mode}_restored" >/dev/null

    xdotool windowminimize "$window"
    harness_wait 5 hidden_in_tray || harness_fail "second minimise: map state $(harness_map_state "$window"), $(harness_tray_icon_count) tray icons"
    xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
    harness_wait 5 restored || harness_fail "second double-click did not restore the window"
    ;;
none)
    xdotool windowminimize "$window"
    harness_wait 5 iconic || harness_fail "minimised without a tray: $(harness_net_wm_state "$window"), $(xprop -id "$window" WM_STATE | tr '\n' ' ')"
    sleep 0.5
    iconic || harness_fail "the window did not stay minimised"
    wmctrl -i -a "$window"
    harness_wait 5 restored || harness_fail "wmctrl could not restore the window: $(harness_net_wm_state "$window")"
    ;;
*) harness_fail "unknown mode $mode" ;;
esac

harness_activate "$window"
xdotool key Escape
harness_expect_exit 0 10
no_icon() { (($(harness_tray_icon_count) == 0)); }
harness_wait 5 no_icon || harness_fail "the tray icon stayed after the program ended"
echo "tray_e2e $mode: passed"
