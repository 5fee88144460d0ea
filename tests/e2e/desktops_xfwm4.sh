# The main window, the tray and a break under xfwm4 (Xfce's window manager)
# instead of openbox: the main window has its outer size with xfwm4's frame
# and is centred; minimising hides it into trayer and a double-click brings it
# back active; a break covers the screen, above and off the taskbar, has
# the keyboard without being activated (xfwm4 never focuses it), stays
# above a window that asks to be always on top, and
# Escape closes it; Escape in the main window ends the program with 0.
# desktops_xfwm4.sh [WM] runs the same checks under another window manager.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

export PAUZIO_WM=${1:-xfwm4} PAUZIO_TRAY=trayer PAUZIO_E2E_HOUR_MS=3000
harness_private_bus
harness_start 1920x1080
harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_wait_frame "$main"
harness_log "$PAUZIO_WM frame extents: $(harness_frame "$main")"
outer=$(harness_outer "$main")
expected=$(harness_centred_main "0 0 1920 1080")
[[ "$outer" == "$expected" ]] || harness_fail "outer rectangle $outer under $PAUZIO_WM, expected $expected"
harness_shot "desktops_${PAUZIO_WM}_main" >/dev/null

# The tray, twice.
for round in 1 2; do
    xdotool windowminimize "$main"
    harness_wait 5 harness_hidden_in_tray "$main" ||
        harness_fail "minimise $round: map state $(harness_map_state "$main"), $(harness_tray_icon_count) icons, listed: $(harness_listed "$main" && echo yes || echo no)"
    harness_double_click_icon
    harness_wait 5 harness_restored "$main" ||
        harness_fail "double-click $round: map state $(harness_map_state "$main"), $(harness_net_wm_state "$main"), active $(xdotool getactivewindow)"
done
[[ "$(harness_outer "$main")" == "$outer" ]] || harness_fail "the window came back at $(harness_outer "$main"), it was at $outer"

# A break.
rest=$(harness_start_break "$main" "1920 1080") || exit 1
harness_wait 3 bash -c "xprop -id $rest _NET_WM_STATE | grep -qE '_NET_WM_STATE_(ABOVE|FULLSCREEN)'" || true
state=$(harness_net_wm_state "$rest")
# Always on top, or full screen: xfwm4 drops the always-on-top state of a
# full-screen window, which it stacks above that band anyway.
[[ "$state" == *_NET_WM_STATE_ABOVE* || "$state" == *_NET_WM_STATE_FULLSCREEN* ]] ||
    harness_fail "rest window neither above nor full screen under $PAUZIO_WM: $state"
[[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]] || harness_fail "rest window on the taskbar under $PAUZIO_WM: $state"
[[ "$(harness_frame "$rest")" == "0 0 0 0" ]] || harness_fail "the rest window has a frame under $PAUZIO_WM: $(harness_frame "$rest")"
sleep 1.2
harness_label_centred "desktops_${PAUZIO_WM}_rest" 1920 1080 || harness_fail "the label is not centred under $PAUZIO_WM"
harness_server_above "$rest" "$main" ||
    harness_fail "the rest window is below the main window: $(harness_server_stacking | tr '\n' ' ')"
harness_wait 3 harness_focus_is "$rest" || harness_fail "the rest window has no keyboard focus under $PAUZIO_WM"

# A window that asks to be always on top, activated, stays below the break,
# which keeps the keyboard.
xmessage -geometry 300x60+810+510 -name pauzio-above "above" &
HARNESS_PIDS+=($!)
above_window() { xdotool search --onlyvisible --classname '^pauzio-above$' 2>/dev/null | head -1; }
harness_wait 5 above_window || harness_fail "xmessage did not show"
above=$(above_window)
wmctrl -i -r "$above" -b add,above
wmctrl -i -a "$above"
sleep 1
harness_server_above "$rest" "$above" || harness_fail "an always-on-top window is above the break under $PAUZIO_WM"
harness_wait 3 harness_focus_is "$rest" || harness_fail "the break lost the keyboard to an always-on-top window"
harness_label_centred "desktops_${PAUZIO_WM}_rest_above" 1920 1080 || harness_fail "an always-on-top window shows over the label"
xdotool key Escape
harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not close the rest window under $PAUZIO_WM"
xdotool windowclose "$above" 2>/dev/null

# The next "hour" brings another break; close it at once and end the program
# with Escape in the main window.
harness_wait 10 harness_other_window "$main" || harness_fail "no rest window in the next hour"
next=$(harness_other_window "$main")
harness_wait 3 harness_focus_is "$next" || harness_fail "the next rest window has no keyboard focus"
xdotool key Escape
harness_wait 2 harness_gone "$next" || harness_fail "Escape did not close the next rest window"
harness_activate "$main"
harness_wait 2 harness_active_is "$main" || harness_fail "the main window cannot be activated after the break"
xdotool key Escape
harness_expect_exit 0 10
echo "desktops_xfwm4 under $PAUZIO_WM: passed"
