# The screen changes size during a break (another monitor mode, a docked
# laptop): the rest window covers the new screen at once, with the label
# centred on it, whether the screen shrinks or grows. The Xvfb starts at
# its largest size; xrandr switches its output's mode.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

export PAUZIO_E2E_HOUR_MS=3000
harness_start 2560x1600
harness_set_screen 1920 1080
harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
rest=$(harness_start_break "$main" "1920 1080") || exit 1
sleep 1.2
harness_label_centred faults_screen_resize_1920x1080 1920 1080 || harness_fail "the label is not centred before the change"

for size in 1366x768 2560x1600 1024x768 1920x1080; do
    w=${size%x*} h=${size#*x}
    harness_set_screen "$w" "$h"
    changed=$(harness_now_ms)
    harness_wait 2 harness_covers "$rest" "$w $h" ||
        harness_fail "screen now $size: the rest window is at $(harness_geometry "$rest")"
    harness_log "screen $size: rest window follows in $(($(harness_now_ms) - changed)) ms"
    sleep 0.3
    harness_label_centred "faults_screen_resize_$size" "$w" "$h" || harness_fail "screen now $size: the label is not centred"
done
harness_is_viewable "$rest" || harness_fail "the rest window went away"
harness_end_with_breaks "$main" "$rest"
echo "faults_screen_resize: passed"
