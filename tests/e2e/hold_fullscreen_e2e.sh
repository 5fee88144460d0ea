# hold_while_fullscreen=true: a break that falls due while the active
# window is full screen on the primary monitor waits, and opens within a
# second of that window leaving full screen.
#   hold_fullscreen_e2e.sh openbox | xfce
#   hold_fullscreen_e2e.sh openbox bound: the window never leaves full
#     screen, and hold_limit_minutes (0 at the start, a minute of 2 s) is
#     set to 3 in the file while the break waits: the running copy takes it
#     and the break opens 6 s after it fell due, over the window.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
desktop=${1:-openbox}
mode=${2:-leaves}

work=$(mktemp -d)
if [[ $mode == bound ]]; then
    harness_settings "$work/config" hold_while_fullscreen=true hold_limit_minutes=0
else
    harness_settings "$work/config" hold_while_fullscreen=true
fi
cleanup() {
    [[ $desktop == xfce ]] && harness_stop_desktop
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $desktop == xfce ]]; then harness_start_desktop xfce; else harness_start 1920x1080; fi
hour=6000
minute=2000
XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour PAUZIO_E2E_HOLD_MINUTE_MS=$minute harness_run_app "$PAUZIO_E2E"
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
if [[ $mode == bound ]]; then
    harness_settings "$work/config" hold_while_fullscreen=true hold_limit_minutes=3
    harness_wait 10 harness_other_window "$main" || harness_fail "no break within 10 s of the bound"
    opened=$(($(harness_now_ms) - clicked))
    harness_log "the held break opened $opened ms after the click; due at $hour, bound $((3 * minute))"
    ((opened > hour + 3 * minute - 1000 && opened < hour + 3 * minute + 1500)) ||
        harness_fail "the held break opened $opened ms after the click: expected $((hour + 3 * minute))"
    full || harness_fail "the window left full screen by itself"
    rest=$(harness_other_window "$main")
    sleep 1.2
    harness_shot "hold_${desktop}_bound" >/dev/null
    harness_escape_rest "$rest"
else
    wmctrl -i -r "$show" -b remove,fullscreen
    left=$(harness_now_ms)
    harness_held_break_opens "$main" "$left" "hold_${desktop}_released" "the window left full screen"
fi
kill -0 "$APP_PID" || harness_fail "the program ended"
echo "hold_fullscreen_e2e $desktop $mode: passed"
