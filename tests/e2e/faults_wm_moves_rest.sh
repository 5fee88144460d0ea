# Something moves or resizes the rest window (the window manager, a user's
# tool): within a second it is back over the whole screen, and the label is
# centred on it again. faults_wm_moves_rest.sh [WIDTHxHEIGHT]
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

size=${1:-1920x1080}
screen_w=${size%x*} screen_h=${size#*x}
export PAUZIO_E2E_HOUR_MS=3000
harness_start "$size"
harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
rest=$(harness_start_break "$main" "$screen_w $screen_h") || exit 1
harness_log "rest window $rest"
sleep 1.2
harness_label_centred "faults_wm_moves_rest_${size}_before" "$screen_w" "$screen_h" ||
    harness_fail "the label is not centred before any move"

# Each fault, then the window must be back at once.
faults=(
    "windowmove $rest 100 100"
    "windowsize $rest 800 600"
    "windowmove $rest -200 -150"
    "windowsize $rest $((screen_w / 2)) $((screen_h + 200))"
)
n=0
for fault in "${faults[@]}"; do
    ((n++))
    # shellcheck disable=SC2086
    xdotool $fault || harness_fail "xdotool $fault failed"
    moved=$(harness_now_ms)
    harness_wait 1 harness_covers "$rest" "$screen_w $screen_h" ||
        harness_fail "after $fault the rest window is at $(harness_geometry "$rest"), expected 0 0 $screen_w $screen_h"
    harness_log "after $fault: back in $(($(harness_now_ms) - moved)) ms"
    sleep 0.3
    harness_covers "$rest" "$screen_w $screen_h" || harness_fail "after $fault the window moved off again: $(harness_geometry "$rest")"
    harness_label_centred "faults_wm_moves_rest_${size}_$n" "$screen_w" "$screen_h" ||
        harness_fail "after $fault the label is not centred"
done
harness_is_viewable "$rest" || harness_fail "the rest window went away"
state=$(harness_net_wm_state "$rest")
[[ "$state" == *_NET_WM_STATE_ABOVE* && "$state" == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
    harness_fail "the rest window lost its state: $state"

harness_end_with_breaks "$main" "$rest"
echo "faults_wm_moves_rest $size: passed"
