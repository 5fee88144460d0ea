# No display to connect to: the program ends with 255, says why on one line
# of stderr, prints nothing else and leaves no core file. Cases: DISPLAY
# unset, and a DISPLAY that names no server.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

work=$(mktemp -d)
trap 'harness_stop; rm -rf "$work"' EXIT
program=$(cd "$(dirname "$PAUZIO")" && pwd)/$(basename "$PAUZIO")
# Held until the end: no test that starts a server meanwhile takes it.
harness_reserve_display || harness_fail "no display number to reserve"
cases=(
    "unset|env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"
    "no server|env -u WAYLAND_DISPLAY DISPLAY=:$HARNESS_DISPLAY QT_QPA_PLATFORM=xcb"
)
for entry in "${cases[@]}"; do
    name=${entry%%|*} launcher=${entry#*|}
    rm -rf "${work:?}"/*
    (
        cd "$work" || exit 1
        ulimit -c unlimited
        # shellcheck disable=SC2086
        timeout 20 $launcher DBUS_SESSION_BUS_ADDRESS=disabled: "$program" >stdout 2>stderr
    )
    code=$?
    ((code == 255)) || harness_fail "DISPLAY $name: exit code $code, expected 255; stderr: $(cat "$work/stderr")"
    lines=$(wc -l <"$work/stderr")
    ((lines == 1)) || harness_fail "DISPLAY $name: $lines lines on stderr, expected 1: $(cat "$work/stderr")"
    [[ -n "$(tr -d '[:space:]' <"$work/stderr")" ]] || harness_fail "DISPLAY $name: the stderr line is empty"
    [[ ! -s "$work/stdout" ]] || harness_fail "DISPLAY $name: output on stdout: $(cat "$work/stdout")"
    cores=$(find "$work" -maxdepth 1 -name 'core*' | wc -l)
    ((cores == 0)) || harness_fail "DISPLAY $name: a core file was left"
    harness_log "DISPLAY $name: 255, stderr: $(cat "$work/stderr")"
done
echo "faults_no_display: passed"
