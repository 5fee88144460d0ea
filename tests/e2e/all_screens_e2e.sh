# Two monitors side by side, the right one primary, with all_screens=true:
# a break covers the left monitor too, with the chart, above the window
# there; the cover goes when the left monitor is unplugged mid-break, and
# with the break however it ends.
# all_screens_e2e.sh [WM]: under openbox (the default) or xfwm4.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

export PAUZIO_WM=${1:-openbox}
config=$(mktemp -d)
harness_settings "$config" all_screens=true
# xfwm4's settings client waits long for a bus that is not there.
harness_private_bus
trap 'harness_stop; harness_stop_bus; rm -rf "$config"' EXIT

harness_start 3840x1080
harness_two_monitors

# An ordinary window on the left monitor, which the cover must hide.
xmessage -geometry 600x300+400+300 -bg white "a window on the left monitor" &
HARNESS_PIDS+=($!)

hour=8000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E"
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no main window"
main=$(harness_window PauzioV0.1)
harness_wait 5 bash -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ' = '" || harness_fail "no frame extents"
sleep 0.3
harness_click_client "$main" 100 24

window_at() { harness_app_window_at "$1"; }
harness_wait 15 window_at "1920 0 1920 1080" || harness_fail "no rest window over the primary monitor"
appeared=$(harness_now_ms)
harness_wait 5 window_at "0 0 1920 1080" || harness_fail "no cover over the left monitor"
cover=$(window_at "0 0 1920 1080")
rest=$(window_at "1920 0 1920 1080")
sleep 0.5
harness_net_wm_state "$cover" | grep -q _NET_WM_STATE_ABOVE || harness_fail "the cover is not above: $(harness_net_wm_state "$cover")"
harness_net_wm_state "$cover" | grep -q _NET_WM_STATE_SKIP_TASKBAR || harness_fail "the cover has a taskbar button"
harness_unnamed "$cover" || harness_fail "the cover has a name: $(xprop -id "$cover" _NET_WM_NAME WM_NAME | tr '\n' ' ')"
# The keyboard is what Escape needs (xfwm4 never focuses the break, so it
# is never the window manager's active window there).
harness_wait 3 harness_focus_is "$rest" || harness_fail "the rest window has no keyboard focus: $(xdotool getwindowfocus)"

shot=$(harness_shot "all_screens_${PAUZIO_WM}_break")
left=$(convert "$shot" -crop 1920x1080+0+0 -format "%[fx:mean]" info:)
right=$(convert "$shot" -crop 1920x1080+1920+0 -format "%[fx:mean]" info:)
python3 -c "import sys; sys.exit(0 if $left > 0.5 and $right > 0.5 else 1)" ||
    harness_fail "left monitor brightness $left, right $right: expected the chart on both"
# The chart itself, not the white xmessage: the left half matches the right.
diff=$(convert \( "$shot" -crop 1920x1080+0+0 +repage \) \( "$shot" -crop 1920x1080+1920+0 +repage \) \
    -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
harness_log "left and right monitors differ by $diff"
python3 -c "import sys; sys.exit(0 if $diff < 0.08 else 1)" ||
    harness_fail "the left monitor does not show the chart (difference $diff)"

# Unplugged mid-break: the cover goes at once, the break stays.
xrandr --delmonitor left >/dev/null || harness_fail "xrandr --delmonitor failed"
harness_wait 5 bash -c "! xwininfo -id $cover 2>/dev/null | grep -q IsViewable" ||
    harness_fail "the cover stayed after its monitor went"
[[ -n "$(window_at "1920 0 1920 1080")" ]] || harness_fail "the rest window went with the monitor"
# Plugged in again: covered again.
xrandr --setmonitor left 1920/508x1080/286+0+0 none >/dev/null || harness_fail "xrandr --setmonitor failed"
harness_wait 5 window_at "0 0 1920 1080" || harness_fail "the monitor plugged back in is not covered"

# Escape ends the break: the rest window and the cover go together. The
# hourly timer goes on, so end it just after an hour's tick (which leaves
# the break up as it is): the check below must be done before the next
# break covers the monitors again, even on a loaded machine.
harness_sleep_to_phase "$appeared" "$hour" 100
# The window closes on the key press, so sending the release fails.
xdotool key --window "$rest" Escape 2>/dev/null
gone() { ! window_at "0 0 1920 1080" && ! window_at "1920 0 1920 1080"; }
harness_wait 5 gone || harness_fail "a cover or the rest window stayed after Escape"
shot=$(harness_shot "all_screens_${PAUZIO_WM}_after")
left=$(convert "$shot" -crop 400x100+1000+800 -format "%[fx:mean]" info:)
python3 -c "import sys; sys.exit(0 if $left < 0.05 else 1)" || harness_fail "the left monitor is still covered ($left)"
kill "$APP_PID"
echo "e2e_all_screens $PAUZIO_WM: passed"
