# The steering options handed to a running copy over a private session bus,
# with a quick hour of 8 s and postpone_minutes=1: with no copy each one
# says so in one line and ends with 1; a stopped copy refuses to postpone,
# skip or pause, and opens a break on --break-now; armed, --skip leaves out
# the next break, --postpone closes the break that is up or leaves out the
# coming one, --pause reads 开始 on the button until --start ends it. Every
# answer of --status is checked against the wall clock, in words (Chinese,
# as these tests read; English for a launch under an English locale) and
# in the fields of --status --script, which are the same in both; once the
# program has ended there is no copy again.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
harness_settings "$work/config" postpone_minutes=1
export XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=8000
hour=8000
harness_private_bus
harness_start 1920x1080

steer() { harness_steer "$@"; }
# Runs $@ with the launches under an English locale (a program of its own,
# so that this shell need not switch to a locale the machine may not have).
printf '#!/bin/sh\nLC_MESSAGES=en_US.UTF-8 exec "%s" "$@"\n' "$PAUZIO" >"$work/pauzio_en" && chmod +x "$work/pauzio_en"
in_english() { PAUZIO=$work/pauzio_en "$@"; }
# steer, then expect that exit code and that one line on standard error.
refused() {
    local expected=$1 line=$2
    shift 2
    steer "$@"
    ((code == expected)) || harness_fail "pauzio $* ended with $code, expected $expected"
    [[ -z $out ]] || harness_fail "pauzio $* printed '$out'"
    [[ $err == "$line" ]] || harness_fail "pauzio $* said '$err', expected '$line'"
}
done_() {
    steer "$@"
    ((code == 0)) || harness_fail "pauzio $* ended with $code: $err"
    [[ -z $err ]] || harness_fail "pauzio $* said '$err'"
}
# The last steering option printed $1 followed by the time of day at $2 (ms
# since the epoch), or $1 alone.
said() {
    local time
    [[ -z ${2:-} && $out == "$1" ]] && return 0
    for time in $(harness_times_at "${2:-0}"); do [[ $out == "$1 $time" ]] && return 0; done
    harness_fail "the steering option printed '$out', expected '$1 ${2:+$(harness_times_at "$2" | head -1)}'"
}
# --status says $1 followed by the time of day at $2 (ms since the epoch);
# --status --script says state=$3 and $4=TIME, TIME the local ISO time of
# $2 to the second, the same under an English locale.
status_is() {
    local time fields at
    steer --status --script
    ((code == 0)) || harness_fail "pauzio --status --script ended with $code: $err"
    fields=$out
    [[ $fields =~ ^state=$3\ $4=([0-9T:+-]+)$ ]] || harness_fail "pauzio --status --script said '$fields'"
    at=$(date -d "${BASH_REMATCH[1]}" +%s) || harness_fail "not a time: ${BASH_REMATCH[1]}"
    ((at - $2 / 1000 <= 2 && $2 / 1000 - at <= 2)) ||
        harness_fail "pauzio --status --script said $fields, $((at - $2 / 1000)) s from $2"
    in_english steer --status --script
    [[ $out == "$fields" ]] || harness_fail "--status --script under en_US said '$out', under zh_CN '$fields'"
    steer --status
    ((code == 0)) || harness_fail "pauzio --status ended with $code: $err"
    for time in $(harness_times_at "$2"); do [[ $out == "$1 $time" ]] && return 0; done
    harness_fail "pauzio --status said '$out', expected '$1 $(harness_times_at "$2" | head -1)'"
}
# The time of the grid's tick $1 after the reminder was armed at $armed.
tick() { echo $((armed + $1 * hour)); }
rest_up() { harness_other_window "$main"; }
no_break_for() {
    local until=$(($(harness_now_ms) + $1))
    while (($(harness_now_ms) < until)); do
        rest_up >/dev/null && harness_fail "a break opened: $2"
        sleep 0.1
    done
}
wait_break() {
    harness_wait "$1" rest_up || harness_fail "no break: $2"
    rest=$(rest_up)
}
button_text() {
    # shellcheck disable=SC2046
    harness_python "$HARNESS_DIR/shot_check.py" "$1" "$stopped" "$(harness_shot "$2")" $(harness_start_button "$main")
}

harness_log "no copy runs"
none="（会话总线上没有）；请先启动它"
for option in --status --postpone --skip --break-now "--pause 5"; do
    # shellcheck disable=SC2086
    refused 1 "pauzio: 没有正在运行的 Pauzio 可以接受 $option$none" $option
done
# The same exit code in English.
in_english refused 1 "pauzio: no running copy of Pauzio to take --skip (none on the session bus); start it first" --skip

harness_log "a stopped copy"
HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
owned() { harness_bus_name_owned session io.github.pauzio.Pauzio; }
harness_wait 10 owned || harness_fail "the program does not own its name on the bus"
sleep 0.3
stopped=$(harness_shot steering_stopped)
steer --status
[[ $code == 0 && $out == 已停止 ]] || harness_fail "a stopped copy's status: $code '$out'"
steer --status --script
[[ $code == 0 && $out == state=stopped ]] || harness_fail "a stopped copy's status for a script: $code '$out'"
in_english steer --status
[[ $code == 0 && $out == stopped ]] || harness_fail "a stopped copy's status in English: $code '$out'"
refused 1 "pauzio: 提醒已停止：没有可推迟的休息" --postpone
refused 1 "pauzio: 提醒已停止：没有可跳过的休息" --skip
refused 1 "pauzio: 提醒已停止：没有可暂停的内容" --pause 5
asked=$(harness_now_ms)
done_ --break-now
said "现在开始休息"
wait_break 3 "--break-now on a stopped copy"
harness_log "break $(($(harness_now_ms) - asked)) ms after --break-now"
harness_shot steering_break_now >/dev/null
harness_escape_rest "$rest"
steer --status --script
[[ $out == state=stopped ]] || harness_fail "after a break now the copy is '$out', not stopped"

harness_log "armed: skip"
done_ --start
armed=$(harness_now_ms)
status_is "下次休息" "$(tick 1)" armed next
in_english steer --status
[[ $out == "next break at "* ]] || harness_fail "--status under en_US said '$out'"
button_text text-differ steering_armed || harness_fail "the button does not read 停止 after --start"
done_ --skip
said "已跳过；下次休息" "$(tick 2)"
status_is "下次休息" "$(tick 2)" armed next
no_break_for $(($(tick 1) + 1500 - $(harness_now_ms))) "the skipped one"
wait_break $((hour / 1000 + 3)) "the break after the skipped one"
harness_log "break $(($(harness_now_ms) - armed)) ms after --start"

# Put off by a minute, which an hour of 8 s outruns: the grid's next break
# comes first, and that is the one --status names.
harness_log "postpone the break that is up"
done_ --postpone
harness_wait 3 harness_gone "$rest" || harness_fail "--postpone did not close the break that was up"
status_is "下次休息" "$(tick 3)" armed next
wait_break $((hour / 1000 + 3)) "the grid's next break after a postponed one"
harness_escape_rest "$rest"

harness_log "postpone the coming break"
done_ --postpone
status_is "下次休息" "$(tick 5)" armed next
no_break_for $(($(tick 4) + 1500 - $(harness_now_ms))) "the postponed one"
wait_break $((hour / 1000 + 3)) "the grid's break after the postponed one"
harness_escape_rest "$rest"

harness_log "pause"
done_ --pause 1
said "暂停至" $(($(harness_now_ms) + 60000))
status_is "暂停至" $(($(harness_now_ms) + 60000)) paused until
button_text text-same steering_paused || harness_fail "the button does not read 开始 during a pause"
no_break_for $((hour + 1500)) "during the pause"
done_ --start
armed=$(harness_now_ms)
status_is "下次休息" "$(tick 1)" armed next
button_text text-differ steering_pause_ended || harness_fail "the button does not read 停止 after the pause"
wait_break $((hour / 1000 + 3)) "after the pause"
harness_escape_rest "$rest"

wmctrl -i -c "$main"
harness_expect_exit 0 10
refused 1 "pauzio: 没有正在运行的 Pauzio 可以接受 --status$none" --status
grep "^pauzio:" "$work/app.log" && harness_fail "the program complained: $(cat "$work/app.log")"
echo "steering_e2e: passed"
