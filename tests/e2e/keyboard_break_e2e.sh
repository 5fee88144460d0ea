# The keyboard during a break on a real desktop, whose window manager keeps
# its own key bindings: keyboard_break_e2e.sh DESKTOP CASE.
#   alt-tab          one monitor: Alt+Tab during a break (a quick press, then
#                    Alt held over the switcher) leaves no keyboard grab once
#                    Alt is up, the break has the keyboard and stays in
#                    front, and Escape ends it; after it another client can
#                    grab the keyboard and Escape in the main window ends the
#                    program;
#   other-monitor    two monitors, the primary one covered: a key logger on
#                    the other one, clicked, gets every key typed during the
#                    break and keeps the keyboard; a click on the break takes
#                    it back; on Xfce, the logger clicked again and closed,
#                    it comes back to the break; Escape ends the break;
#   covered-monitor  two monitors and all_screens=true: a window that asks to
#                    be always on top, shown and activated on the other
#                    monitor, stays below its cover, which hides it, and the
#                    break keeps the keyboard. The monitors come once the
#                    desktop runs, so xfwm4 spreads a full-screen window over
#                    both and the cover gives up full screen.
# Each case ends with Escape in the main window and exit code 0.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?keyboard_break_e2e.sh DESKTOP CASE} case=${2:?keyboard_break_e2e.sh DESKTOP CASE}
# case | screen | monitors (one; two known at the desktop's start; two set
# up once it runs) | settings
cases=(
    "alt-tab         | 1920x1080 | one      | -"
    "other-monitor   | 3840x1080 | at-start | -"
    "covered-monitor | 3840x1080 | later    | all_screens=true"
)
row=$(harness_table_row "$case" "${cases[@]}") || harness_fail "no case $case"
IFS='|' read -r _ size monitors settings <<<"$row"
[[ $monitors == one ]] && primary="0 0 1920 1080" || primary="1920 0 1920 1080"
read -r primary_x _ <<<"$primary"

[[ $monitors == at-start ]] && split=two-monitors || split=
harness_start_desktop "$desktop" "$size" $split
[[ $monitors == later ]] && harness_two_monitors
[[ $settings != - ]] && harness_settings "$XDG_CONFIG_HOME" "$settings"

# A key logger on the other monitor, there before the program.
keys_log=$(mktemp)
trap 'harness_stop; rm -f "$keys_log"' EXIT
if [[ $case == other-monitor ]]; then
    "$PAUZIO_KEYBOARD_PROBE" log 400 300 600 300 pauzio-keys >"$keys_log" &
    logger_pid=$!
    HARNESS_PIDS+=($logger_pid)
    harness_wait 5 grep -q '^window' "$keys_log" || harness_fail "the key logger did not start"
fi
logger=$(awk '/^window/{print $2}' "$keys_log")
logged() { grep -c "^key $1\$" "$keys_log"; }

hour=8000
PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_wait_frame "$main"
sleep 0.3
harness_click_start "$main"
# The program's shown window at exactly this rectangle.
rest_at() { harness_app_window_at "$1" "$main"; }
harness_wait 15 rest_at "$primary" || harness_fail "no rest window over the primary monitor ($primary)"
appeared=$(harness_now_ms)
rest=$(rest_at "$primary")
harness_wait 3 harness_focus_is "$rest" || harness_fail "the break has no keyboard: $(xdotool getwindowfocus)"
shot() { harness_shot "keyboard_${desktop}_${case}_$1" >/dev/null; }
no_grab() { "$PAUZIO_KEYBOARD_PROBE" grab; }

case $case in
alt-tab)
    # The switcher opens at the centre of the screen, under the pointer: the
    # case where xfwm4 waits for the pointer to enter a window it manages
    # before it lets the keyboard go.
    xdotool mousemove 960 540
    xdotool key alt+Tab
    harness_wait 3 no_grab || harness_fail "a keyboard grab is left after a quick Alt+Tab"
    harness_wait 3 harness_focus_is "$rest" || harness_fail "the break lost the keyboard to a quick Alt+Tab"
    xdotool keydown alt key Tab
    sleep 0.5
    shot switcher
    no_grab >/dev/null && harness_fail "no keyboard grab while Alt is held: $desktop shows no switcher"
    xdotool keyup alt
    harness_wait 3 no_grab || harness_fail "a keyboard grab is left after Alt+Tab: $(no_grab)"
    harness_wait 3 harness_focus_is "$rest" ||
        harness_fail "the break has not got the keyboard back after Alt+Tab: $(xdotool getwindowfocus)"
    harness_server_above "$rest" "$main" || harness_fail "the window Alt+Tab chose is above the break"
    harness_label_centred "keyboard_${desktop}_${case}_after" 1920 1080 || harness_fail "the label is hidden"
    ;;
other-monitor)
    xdotool mousemove 700 450 click 1
    harness_wait 3 harness_focus_is "$logger" || harness_fail "a click on the other monitor gave it no keyboard"
    xdotool type --delay 50 pauzio
    sleep 1.5
    xdotool type --delay 50 ok
    harness_wait 3 bash -c "grep -q '^key k\$' $keys_log" || true
    shot typed
    for key in p a u z i o k; do
        (($(logged "$key") >= 1)) || harness_fail "the key logger missed '$key': $(tr '\n' ' ' <"$keys_log")"
    done
    harness_focus_is "$logger" || harness_fail "the break took the keyboard back: $(xdotool getwindowfocus)"
    # A click on the break, as on any window, gives it the keyboard.
    xdotool mousemove $((primary_x + 300)) 300 click 1
    harness_wait 3 harness_focus_is "$rest" || harness_fail "a click on the break gave it no keyboard"
    # The key logger has it again and closes: it comes back to the break.
    # (openbox gives it to the main window below the break instead, and the
    # break takes it back only when clicked: not checked there.)
    if [[ $desktop == xfce ]]; then
        xdotool mousemove 700 450 click 1
        harness_wait 3 harness_focus_is "$logger" || harness_fail "a second click on the other monitor gave it no keyboard"
        kill "$logger_pid"
        harness_wait 3 harness_focus_is "$rest" ||
            harness_fail "the keyboard did not come back to the break when the key logger closed: $(xdotool getwindowfocus)"
    fi
    ;;
covered-monitor)
    harness_wait 5 rest_at "0 0 1920 1080" || harness_fail "no cover over the other monitor"
    cover=$(rest_at "0 0 1920 1080")
    "$PAUZIO_KEYBOARD_PROBE" log 400 300 600 300 pauzio-above above >"$keys_log" &
    HARNESS_PIDS+=($!)
    harness_wait 5 grep -q '^window' "$keys_log" || harness_fail "the always-on-top window did not start"
    above=$(awk '/^window/{print $2}' "$keys_log")
    harness_wait 5 harness_is_viewable "$above" || harness_fail "the always-on-top window is not shown"
    # Shown, then activated again and again: each time the cover comes back
    # over it (the watch may pause a little longer each time).
    for round in 1 2 3; do
        wmctrl -i -a "$above"
        sleep 0.3
        harness_wait 6 harness_server_above "$cover" "$above" ||
            harness_fail "round $round: the always-on-top window is above the cover: $(harness_server_stacking | tr '\n' ' ')"
        harness_wait 6 harness_focus_is "$rest" || harness_fail "round $round: the break lost the keyboard"
    done
    sleep 0.5
    shot covered
    shot=$(harness_shot "keyboard_${desktop}_${case}_check")
    # The chart where the window is, as on the primary monitor.
    diff=$(convert \( "$shot" -crop 600x300+400+300 +repage \) \( "$shot" -crop 600x300+2320+300 +repage \) \
        -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
    python3 -c "import sys; sys.exit(0 if $diff < 0.08 else 1)" ||
        harness_fail "the always-on-top window shows over the cover (difference $diff)"
    ;;
esac

# Escape ends the break just after an hour's tick, so that the next break
# cannot open while the keyboard is checked after it.
harness_sleep_to_phase "$appeared" "$hour" 100
xdotool key Escape
harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not end the break"
[[ $case != other-monitor ]] || (($(logged 0xff1b) == 0)) || harness_fail "the key logger got the break's Escape"
harness_wait 3 no_grab || harness_fail "a keyboard grab is left after the break: $(no_grab)"
harness_wait 3 harness_focus_is "$main" || harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "keyboard_break $desktop $case: passed"
