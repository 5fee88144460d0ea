#!/usr/bin/env bash
# The program's peak memory with settings files of several sizes: the real
# program on Xvfb with openbox and trayer, its person's file SIZE bytes of
# comment lines under a [reminder] group, its peak resident size (VmHWM)
# once its window shows and again after the file has been rewritten twice
# while it runs (the watch reads it again). A file over the size limit is
# named and not read, so its size should not show in the peak.
#   bench/settings_size.sh [SIZE...]   (default: 0 1048576 209715200)
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${PAUZIO_BUILD_DIR:-$root/build}
sizes=("$@")
((${#sizes[@]})) || sizes=(0 1048576 209715200)
source "$root/tests/e2e/harness.sh"

cmake --build "$build" --target pauzio >/dev/null || exit 1
home=$(mktemp -d)
trap 'harness_stop; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home XDG_CONFIG_DIRS=$home/none
conf=$home/pauzio/pauzio.conf
mkdir -p "$home/pauzio"
# SIZE bytes: the group, a key, and comment lines up to the size.
settings_of() {
    {
        printf '[reminder]\ninterval_minutes=%s\n' "$2"
        yes '; a comment line of the settings file, as long as many are' 2>/dev/null || true
    } | head -c "$(($1 > 40 ? $1 : 40))" >"$conf.new"
    mv "$conf.new" "$conf"
}
peak() { awk '/^VmHWM/{print $2}' "/proc/$APP_PID/status"; }

harness_start 1920x1080
echo "| settings file (bytes) | peak at start (kB) | peak after two rewrites (kB) |"
echo "|---:|---:|---:|"
for size in "${sizes[@]}"; do
    settings_of "$size" 50
    HARNESS_APP_LOG=$home/log harness_run_app "$build/app/pauzio"
    harness_wait 30 harness_has_window "$MAIN_TITLE" || harness_fail "no main window with a file of $size bytes: $(cat "$home/log")"
    sleep 1
    at_start=$(peak)
    settings_of "$size" 40
    sleep 1
    settings_of "$size" 30
    sleep 2
    echo "| $size | $at_start | $(peak) |"
    kill "$APP_PID" && wait "$APP_PID" 2>/dev/null
    # What the program said of the file, for the record.
    grep "^pauzio: " "$home/log" | sort -u | cut -c1-160 | sed 's/^/    /' >&2
done
