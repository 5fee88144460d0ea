#!/usr/bin/env bash
# Runs one unit test of the Windows build under Wine, as ctest's emulator:
# an X server of its own (Wine draws its windows there, whatever platform Qt
# runs on), a prefix of its own, and the test's report through a file, since
# a Windows program's redirected output does not reach us from Qt Test.
# Usage: wine_unit.sh TEST.exe [Qt Test arguments]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

exe=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/pauzio-unit.XXXXXX")
xvfb_pid=""
finish() {
    wine_prefix_stop
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || {
    echo "Xvfb did not start" >&2
    exit 1
}
export DISPLAY=:$(head -1 "$work/display")
wine_prefix_start || exit 1

# Qt Test's own report goes to a file; the program's other output (a test
# that runs the program itself) still reaches stderr.
wine "$exe" "$@" -o "$(wine_path "$work/report.txt"),txt"
code=$?
cat "$work/report.txt" 2>/dev/null || echo "no report from $exe (exit code $code)"
exit "$code"
