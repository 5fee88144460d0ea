# strict=true on a real window manager, with a quick hour of 20 s and a
# break of one minute: --skip is refused with one line before and during a
# break; Escape and the window manager's close leave the break up; one
# --postpone closes it, the grid's next hour brings it back, and a second
# --postpone is refused; the break then ends by itself a minute after it
# opened. Under a fault (refuse-full-screen: a window manager that refuses
# full screen; wm-gone: the window manager ended before the break) Escape
# ends the break as without strict.
# Usage: strict_e2e.sh openbox|xfwm4|refuse-full-screen|wm-gone
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

mode=${1:-openbox}
wm=$mode
[[ $mode == wm-gone ]] && wm=openbox
work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
harness_settings "$work/config" strict=true break_minutes=1 strict_postpones=1
export XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=20000 PAUZIO_WM=$wm PAUZIO_TRAY=none
hour=20000
harness_private_bus
harness_start 1920x1080

# A steering option refused with this line.
refused() {
    local line=$1
    shift
    harness_steer "$@"
    ((code == 1)) || harness_fail "pauzio $* ended with $code, expected 1"
    [[ $err == "pauzio: $line" ]] || harness_fail "pauzio $* said '$err', expected 'pauzio: $line'"
}
rest_up() { harness_other_window "$main"; }
wait_break() {
    harness_wait "$1" rest_up || harness_fail "no break: $2"
    rest=$(rest_up)
    opened=$(harness_now_ms)
}
# Escape to the break, which has the keyboard; with no window manager it
# is given the focus directly.
escape() {
    if [[ $mode == wm-gone ]]; then
        timeout 5 xdotool windowfocus --sync "$rest" >/dev/null 2>&1
    else
        harness_activate "$rest"
    fi
    xdotool key Escape
}
still_up() {
    sleep 2
    harness_is_viewable "$rest" || harness_fail "$1 ended the break under strict"
}

HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E" --start
main=$(harness_main_window) || exit 1
owned() { harness_bus_name_owned session io.github.pauzio.Pauzio; }
harness_wait 10 owned || harness_fail "the program does not own its name on the bus"
refused "严格模式已开启：不能跳过休息" --skip

if [[ $mode == refuse-full-screen || $mode == wm-gone ]]; then
    if [[ $mode == wm-gone ]]; then
        kill "$HARNESS_WM_PID"
        harness_wait 5 harness_ended "$HARNESS_WM_PID" || harness_fail "the window manager did not end"
    fi
    wait_break $((hour / 1000 + 5)) "the first hour"
    harness_shot "strict_${mode}_break" >/dev/null
    escape
    harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not end the break under $mode"
    [[ $mode == wm-gone ]] || grep -q "did not show the break full screen" "$work/app.log" ||
        harness_fail "the window manager's refusal was not told: $(cat "$work/app.log")"
    # Escape on the main window ends the program.
    if [[ $mode == wm-gone ]]; then
        timeout 5 xdotool windowfocus --sync "$main" >/dev/null 2>&1
    else
        harness_activate "$main"
    fi
    xdotool key Escape
    harness_expect_exit 0 10
    echo "strict_e2e $mode: passed"
    exit 0
fi

wait_break $((hour / 1000 + 5)) "the first hour"
sleep 1
harness_shot "strict_${mode}_break" >/dev/null
escape
still_up Escape
wmctrl -i -c "$rest"
still_up "the window manager's close"
refused "严格模式已开启：不能跳过休息" --skip
harness_steer --postpone
((code == 0)) || harness_fail "the first --postpone was refused: $err"
harness_wait 3 harness_gone "$rest" || harness_fail "--postpone did not close the break"

# Postponed by a minute, which the next hour outruns: the grid brings the
# same break back, and it may not be put off again.
wait_break $((hour / 1000 + 3)) "the postponed break"
refused "严格模式已开启：这次休息已连续推迟 1 次，已达到 strict_postpones 允许的次数" --postpone
escape
still_up Escape
harness_shot "strict_${mode}_break_again" >/dev/null
harness_wait 70 harness_gone "$rest" || harness_fail "the break did not end by itself"
took=$(($(harness_now_ms) - opened))
harness_log "the break ended by itself $took ms after it opened"
((took >= 59000 && took <= 66000)) || harness_fail "the break lasted $took ms, not a minute"
# Closed before the next hour's break.
wmctrl -i -c "$main"
harness_expect_exit 0 10
grep "^pauzio:" "$work/app.log" && harness_fail "the program complained: $(cat "$work/app.log")"
echo "strict_e2e $mode: passed"
