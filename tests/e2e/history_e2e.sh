# The history of breaks on a real desktop (openbox): with history=true and
# every timer 120 times faster (an interval of 30 minutes is 15 s, a break
# of 10 minutes 5 s), one break is left to end by itself, the next closed
# with Escape and the third skipped with --skip while it is up. The file
# then holds its header and those three rows, in that order, and
# pauzio --history --script counts them, with no display.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
harness_settings "$work/config" history=true interval_minutes=30 break_minutes=10
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data PAUZIO_E2E_SPEEDUP=120
history=$work/data/pauzio/history.csv
harness_private_bus
harness_start 1920x1080

rows() { [[ -f $history ]] && tail -n +2 "$history" | wc -l || echo 0; }
has_rows() { (($(rows) >= $1)); }
next_break() {
    harness_wait 25 harness_other_window "$main" || harness_fail "no break: $1"
    rest=$(harness_other_window "$main")
}

HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E" --start
main=$(harness_main_window) || exit 1

harness_log "a break taken to its end"
next_break "the first"
harness_shot history_first_break >/dev/null
harness_wait 15 harness_gone "$rest" || harness_fail "the first break did not end by itself"
harness_wait 3 has_rows 1 || harness_fail "no row after the first break"

harness_log "a break ended with Escape"
next_break "the second"
harness_escape_rest "$rest"
harness_wait 3 has_rows 2 || harness_fail "no row after the second break"

harness_log "a break skipped while it is up"
next_break "the third"
timeout 10 "$PAUZIO" --skip >"$work/skip.out" 2>&1 || harness_fail "pauzio --skip: $(cat "$work/skip.out")"
harness_wait 3 harness_gone "$rest" || harness_fail "--skip did not close the break that was up"
harness_wait 3 has_rows 3 || harness_fail "no row after the third break"

wmctrl -i -c "$main"
harness_expect_exit 0 10

harness_log "the file: $(tr '\n' '|' <"$history")"
[[ $(head -1 "$history") == "due,kind,outcome,seconds,postponed,held_minutes,held_by" ]] ||
    harness_fail "the header is '$(head -1 "$history")'"
outcomes=$(tail -n +2 "$history" | cut -d, -f2,3 | tr '\n' ' ')
[[ $outcomes == "long,taken long,ended_early long,skipped " ]] || harness_fail "the rows say '$outcomes'"
# Each due moment is a local time with its offset, a quick hour apart.
while IFS=, read -r due _; do
    [[ $due =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$ ]] ||
        harness_fail "the due moment '$due' is not ISO 8601 with an offset"
done < <(tail -n +2 "$history")
# The break left alone was up for its 5 s (its 0:00:00 one tick more).
taken=$(sed -n 2p "$history" | cut -d, -f4)
((taken >= 4 && taken <= 7)) || harness_fail "the break taken to its end was up $taken s"

harness_log "pauzio --history, with no display"
summary=$(env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: timeout 10 "$PAUZIO" --history 2 --script 2>"$work/history.err") ||
    harness_fail "pauzio --history --script failed: $(cat "$work/history.err")"
# For the person, the same counts in words (Chinese here).
words=$(env -u DISPLAY DBUS_SESSION_BUS_ADDRESS=disabled: timeout 10 "$PAUZIO" --history 1) ||
    harness_fail "pauzio --history failed"
[[ $words =~ ^[0-9-]+\ 完成\ [0-9]+，提前结束\ [0-9]+，跳过 ]] || harness_fail "pauzio --history said '$words'"
harness_log "pauzio --history 2: $(tr '\n' '|' <<<"$summary")"
(($(wc -l <<<"$summary") == 2)) || harness_fail "pauzio --history 2 printed $(wc -l <<<"$summary") lines"
[[ -s $work/history.err ]] && harness_fail "pauzio --history said '$(cat "$work/history.err")'"
# Summed over both days, should the test have run over midnight.
sums=$(awk '{ for (i = 2; i <= NF; ++i) { split($i, f, "="); n[f[1]] += f[2] } }
    END { printf "taken=%d ended_early=%d skipped=%d postponed=%d held=%d away=%d", n["taken"], n["ended_early"],
          n["skipped"], n["postponed"], n["held"], n["away"] }' <<<"$summary")
[[ $sums == "taken=1 ended_early=1 skipped=1 postponed=0 held=0 away=0" ]] || harness_fail "pauzio --history counted $sums"
harness_log "ok"
