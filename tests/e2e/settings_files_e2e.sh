# A running copy and its settings file on a real file system:
#   1. a save cut short by kill -9 in an earlier run left its temporary
#      file beside the settings file: the start removes it, and leaves the
#      person's other files;
#   2. a program rewrites the settings file every 100 ms (by rename, as
#      editors save) for 8 s: the copy reads it within the bound of the
#      first change, not once the writes stop (each read names the
#      rewritten value, which is not allowed, on standard error).
set -uo pipefail
source "$(dirname "$0")/harness.sh"

home=$(mktemp -d)
log=$(mktemp)
writer=
cleanup() {
    [[ -n "$writer" ]] && kill "$writer" 2>/dev/null
    harness_stop
    rm -rf "$home" "$log"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$home XDG_CONFIG_DIRS=$home/none
conf=$home/pauzio/pauzio.conf
harness_settings "$home" "interval_minutes=60"

# 1. What a killed save left: its writer's process id is in the name.
bash -c 'exit 0' &
gone=$!
wait "$gone"
left=$home/pauzio/.pauzio.conf.saving-$gone-Zq7xYw
head -c 100000 /dev/zero >"$left"
touch "$home/pauzio/pauzio.conf.orig"

harness_start 1024x768
HARNESS_APP_LOG=$log harness_run_app "$PAUZIO"
harness_main_window >/dev/null || exit 1
[[ ! -e "$left" ]] || harness_fail "the start left a killed save's temporary file"
[[ -e "$home/pauzio/pauzio.conf.orig" ]] || harness_fail "the start removed a file of the person's"
! grep -q "^pauzio: " "$log" || harness_fail "a good settings file was named at start: $(cat "$log")"

# 2. Rewritten every 100 ms; the watch is up once the main window shows.
(
    for n in $(seq 1 80); do
        printf '[reminder]\ninterval_minutes=bad%d\n' "$n" >"$conf.new" && mv "$conf.new" "$conf"
        sleep 0.1
    done
) &
writer=$!
first=$(harness_now_ms)
harness_wait 8 grep -q "interval_minutes=bad" "$log" || harness_fail "not read while the file was rewritten"
waited=$(($(harness_now_ms) - first))
harness_log "read ${waited} ms after the first of the rewrites"
# The bound is 1 s; the rest is room for a loaded machine.
((waited < 4000)) || harness_fail "read only ${waited} ms after the first change"
kill -0 "$writer" 2>/dev/null || harness_fail "the rewrites ended before the file was read (${waited} ms)"
line=$(grep -m1 "interval_minutes=bad" "$log")
[[ "$line" == "pauzio: $conf: [reminder] interval_minutes=bad"*" 不允许（1 到 1440 的整数）；已忽略，改用 60" ]] ||
    harness_fail "the line: $line"
wait "$writer"
writer=
echo "e2e_settings_files: passed"
