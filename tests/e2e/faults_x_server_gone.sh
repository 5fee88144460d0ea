# The X server goes away while the program runs (the session ends, the
# server crashes): the program ends by the fatal-error rule, with 255 and
# one line on stderr that says the display was lost, and no core file.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

work=$(mktemp -d)
trap 'harness_stop; rm -rf "$work"' EXIT
program=$(cd "$(dirname "$PAUZIO")" && pwd)/$(basename "$PAUZIO")

harness_start 1366x768
xvfb=${HARNESS_PIDS[0]}
(
    cd "$work" || exit 1
    ulimit -c unlimited
    exec "$program" >stdout 2>stderr
) &
APP_PID=$!
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no window titled PauzioV0.1"
kill "$xvfb"
harness_expect_exit 255 10
# Only the lines of the run itself count, not a note Qt printed at start-up.
lines=$(grep -vc '^QStandardPaths:' "$work/stderr")
((lines == 1)) || harness_fail "$lines lines on stderr, expected 1: $(cat "$work/stderr")"
grep -q '^pauzio: 错误: 与显示器的连接已断开' "$work/stderr" || harness_fail "stderr does not say the display was lost: $(cat "$work/stderr")"
[[ ! -s "$work/stdout" ]] || harness_fail "output on stdout: $(cat "$work/stdout")"
cores=$(find "$work" -maxdepth 1 -name 'core*' | wc -l)
((cores == 0)) || harness_fail "a core file was left"
harness_log "X server gone: 255, stderr: $(cat "$work/stderr")"
echo "faults_x_server_gone: passed"
