# A fatal run-time error on a desktop: the runtime probe (runtime_probe,
# built next to the tests) hits one at start. A message box titled "错误"
# shows the error, the process waits for it, and dismissing the box ends
# the process with 255 without running the exit routine. The probe's path
# comes from PAUZIO_PROBE, or next to PAUZIO_E2E's folder.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

probe=${PAUZIO_PROBE:-$(dirname "$PAUZIO_E2E")/../runtime_probe}
[[ -x "$probe" ]] || harness_fail "no runtime probe at $probe"
work=$(mktemp -d)
trap 'harness_stop; rm -rf "$work"' EXIT
harness_start 1920x1080


# scenario | what dismisses the box | text expected on stderr
cases=(
    "unloaded-unit|Return|错误"
    "missing-unit|Return|错误"
    "unloaded-unit|space|错误"
    "unloaded-unit|close|错误"
    "divide-by-zero|Return|除数为零"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r scenario dismiss message <<<"$entry"
    name="$scenario, $dismiss"
    "$probe" "$scenario" >"$work/stdout" 2>"$work/stderr" &
    APP_PID=$!
    harness_wait 10 harness_has_window 错误 || harness_fail "$name: no window titled 错误; stderr: $(cat "$work/stderr")"
    window=$(harness_window 错误)
    sleep 0.5
    kill -0 "$APP_PID" || harness_fail "$name: the process ended while its box was up"
    harness_shot "faults_fatal_error_box_$scenario" >/dev/null
    if [[ $dismiss == close ]]; then
        wmctrl -i -c "$window"
    else
        harness_activate "$window"
        harness_wait 3 harness_active_is "$window" || harness_fail "$name: the box cannot be activated"
        xdotool key "$dismiss"
    fi
    harness_expect_exit 255 10
    ! grep -q 'exit routine' "$work/stdout" || harness_fail "$name: the exit routine ran: $(cat "$work/stdout")"
    grep -q "$message" "$work/stderr" || harness_fail "$name: stderr lacks $message: $(cat "$work/stderr")"
    harness_wait 3 bash -c "! xwininfo -id $window 2>/dev/null | grep -q IsViewable" || harness_fail "$name: the box stayed"
    harness_log "$name: 255 after the box; stderr: $(grep -v QStandardPaths "$work/stderr" | tr '\n' ' ')"
done
echo "faults_fatal_error_box: passed"
