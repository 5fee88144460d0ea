# hold_while_fullscreen=true: a break that falls due while the active
# window is full screen on the primary monitor waits, and opens within a
# second of that window leaving full screen.
#   hold_fullscreen_e2e.sh openbox | xfce
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
desktop=${1:-openbox}

work=$(mktemp -d)
harness_settings "$work/config" hold_while_fullscreen=true
cleanup() {
    [[ $desktop == xfce ]] && harness_stop_desktop
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $desktop == xfce ]]; then harness_start_desktop xfce; else harness_start 1920x1080; fi
hour=6000
XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_click_start "$main"
clicked=$(harness_now_ms)

"$PAUZIO_KEYBOARD_PROBE" log 0 0 1920 1080 pauzio-show fullscreen >"$work/show.log" 2>&1 &
HARNESS_PIDS+=($!)
show_window() { sed -n 's/^window //p' "$work/show.log"; }
harness_wait 5 bash -c "[[ -n \"\$(sed -n 's/^window //p' '$work/show.log')\" ]]" || harness_fail "no full-screen window"
show=$(show_window)
full() { xprop -id "$show" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
active() { xprop -root _NET_ACTIVE_WINDOW | grep -qi "$(printf '0x%x' "$show")"; }
harness_wait 5 full || harness_fail "the window is not full screen: $(xprop -id "$show" _NET_WM_STATE)"
harness_wait 5 active || wmctrl -i -a "$show"
harness_wait 5 active || harness_fail "the full-screen window is not active"

# Past the hour: the break waits.
sleep $(((hour + 2000 - ($(harness_now_ms) - clicked)) / 1000)).5
harness_other_window "$main" >/dev/null && harness_fail "the break opened over a full-screen window"
harness_shot "hold_${desktop}_held" >/dev/null
wmctrl -i -r "$show" -b remove,fullscreen
left=$(harness_now_ms)
harness_held_break_opens "$main" "$left" "hold_${desktop}_released" "the window left full screen"
kill -0 "$APP_PID" || harness_fail "the program ended"
echo "hold_fullscreen_e2e $desktop: passed"
