# The rest window on a screen of the given size (default 1920x1080), with an
# hour of PAUZIO_E2E_HOUR_MS milliseconds: a click on "开始" opens it after one
# "hour"; it covers the whole screen, stays above and off the taskbar, stays
# above another window that gets activated, shows the stretched chart to
# every edge with the centred black label whose three lines (the countdown
# included) are visible and counting; Escape closes it, and the main window
# takes clicks again: "停止" turns back to "开始" and no rest window follows.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

size=${1:-1920x1080}
screen_w=${size%x*} screen_h=${size#*x}
# Long enough that, under a loaded CI machine, the click after Escape
# always lands before the next break.
export PAUZIO_E2E_HOUR_MS=5000
hour=$PAUZIO_E2E_HOUR_MS
tag=rest_${size}
check() { harness_python "$here/shot_check.py" "$@"; }

harness_start "$size"
harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
button=$(harness_start_button "$main")

start_shot=$(harness_shot "${tag}_main_start")
harness_click_start "$main"
clicked=$(harness_now_ms)
sleep 0.2
clicked_shot=$(harness_shot "${tag}_main_clicked")
# shellcheck disable=SC2086
check text-differ "$start_shot" "$clicked_shot" $button || harness_fail "the button did not change after a click"
harness_wait 10 harness_other_window "$main" || harness_fail "no rest window within 10 s of the click"
appeared=$(harness_now_ms)
rest=$(harness_other_window "$main")
harness_log "rest window $rest after $((appeared - clicked)) ms"
((appeared - clicked >= hour - 300)) || harness_fail "the rest window came $((appeared - clicked)) ms after the click, before the hour"

# The whole screen, above the others, off the taskbar.
harness_wait 3 bash -c "xprop -id $rest _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" || true
geometry=$(harness_geometry "$rest")
[[ "$geometry" == "0 0 $screen_w $screen_h" ]] || harness_fail "rest window at $geometry, expected 0 0 $screen_w $screen_h"
state=$(harness_net_wm_state "$rest")
[[ "$state" == *_NET_WM_STATE_ABOVE* ]] || harness_fail "rest window not above: $state"
[[ "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]] || harness_fail "rest window on the taskbar: $state"
# Untitled, so no name in window lists (Qt would give it the program's).
harness_unnamed "$rest" || harness_fail "the rest window has a name: $(xprop -id "$rest" _NET_WM_NAME WM_NAME | tr '\n' ' ')"

# Another window, placed over the label and activated, stays below it.
xmessage -geometry 300x60+$(((screen_w - 300) / 2))+$(((screen_h - 60) / 2)) -name pauzio-other "another window" &
HARNESS_PIDS+=($!)
other_window() { xdotool search --onlyvisible --classname '^pauzio-other$' 2>/dev/null | head -1; }
other_window_shown() { [[ -n "$(other_window)" ]]; }
harness_wait 5 other_window_shown || harness_fail "xmessage did not show"
other=$(other_window)
xdotool windowactivate "$other"
harness_wait 5 harness_active_is "$other" || harness_fail "could not activate another window"
sleep 0.3
harness_server_above "$rest" "$other" ||
    harness_fail "the rest window is not above the active window: $(harness_server_stacking | tr '\n' ' ')"

# The picture, the label and its countdown: the first second shows only two
# lines, so look from the second one on.
sleep 1.3
first=$(harness_shot "${tag}_rest")
check label "$first" || harness_fail "the rest window does not look right: $first"
sleep 1.1
second=$(harness_shot "${tag}_rest_later")
check countdown "$first" "$second" || harness_fail "the countdown does not count: $first $second"
xdotool windowclose "$other" 2>/dev/null || true

# Escape closes it. The hourly timer goes on, so close it early in an hour
# to have time for the click that stops the timer.
harness_sleep_to_phase "$appeared" "$hour" 100
harness_escape_rest "$rest"
# The main window is enabled again as the rest window goes; give it the
# moment a person would take before clicking.
harness_wait 2 harness_active_is "$main" || harness_log "the main window is not active after the rest window closed"
sleep 0.3
harness_click_start "$main"
closed=$(harness_now_ms)
sleep 0.3
stopped_shot=$(harness_shot "${tag}_main_stopped")
# shellcheck disable=SC2086
check text-same "$start_shot" "$stopped_shot" $button || harness_fail "the button does not read 开始 again after the click"
# No rest window for more than two hours.
while (($(harness_now_ms) - closed < 2 * hour + 1000)); do
    harness_other_window "$main" >/dev/null && harness_fail "a rest window opened after the timer was stopped"
    sleep 0.1
done

harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "rest_window_e2e $size: passed"
