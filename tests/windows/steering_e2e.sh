# One copy per session and the steering options under Wine, over the
# session's named pipe: with no copy each option says so and ends with 1;
# a second plain launch hands over and ends, leaving one copy; --status (in
# English or Chinese words, and in the fields of --script, the same in
# both), --skip (refused while stopped), --start, --pause, --break-now and
# --settings reach the running copy and print what it did.
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"
export PAUZIO_E2E_HOUR_MS=600000
# The lines as written, in English, whatever the machine's locale (bash
# warns where the machine has no such locale).
export LC_ALL= LANGUAGE= LANG=C.UTF-8 LC_MESSAGES=en_US.UTF-8 2>/dev/null
work=$(mktemp -d)
trap 'wine_desktop_stop; rm -rf "$work"' EXIT

# Runs pauzio.exe with these options (and the variables of $STEER_ENV): its
# standard output in $out, its standard error in $err (each without
# Windows' carriage returns), its exit code in $code.
steer() {
    # shellcheck disable=SC2086
    out=$(timeout 20 env ${STEER_ENV:-} wine "$PAUZIO" "$@" 2>"$work/err" | tr -d '\r')
    code=${PIPESTATUS[0]}
    err=$(tr -d '\r' <"$work/err" | grep -v "^SetProcessDpiAwarenessContext")
    harness_log "pauzio $*: $code, '$out' '$err'"
}
expect() {
    local wanted_code=$1 wanted_out=$2 wanted_err=$3
    shift 3
    steer "$@"
    [[ $code == "$wanted_code" && $out =~ ^$wanted_out$ && $err =~ ^$wanted_err$ ]] ||
        harness_fail "pauzio $*: $code '$out' '$err', expected $wanted_code '$wanted_out' '$wanted_err'"
}

wine_desktop_start 1366x768
expect 1 "" "pauzio: no running copy of Pauzio to take --status \(none in this session\); start it first" --status
expect 1 "" "pauzio: no running copy of Pauzio to take --pause 30 \(none in this session\); start it first" --pause 30

wine_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
serving() { [[ "$(timeout 20 wine "$PAUZIO" --status 2>/dev/null | tr -d '\r')" == stopped ]]; }
harness_wait 20 serving || harness_fail "the running copy does not answer --status"

expect 1 "" "pauzio: the reminder is stopped: there is no break to skip" --skip
# A plain second launch brings the first copy's window forward and ends.
expect 0 "" "" 
sleep 1
[[ "$(xdotool search --onlyvisible --class '^pauzio.exe$' 2>/dev/null)" == "" ]] ||
    harness_fail "the second launch opened a window of its own"
expect 0 "" "" --start
expect 0 "next break at [0-9]{2}:[0-9]{2}" "" --status
# For a script, the same fields in every language.
time='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'
expect 0 "state=armed next=$time" "" --status --script
STEER_ENV=LC_MESSAGES=zh_CN.UTF-8 expect 0 "state=armed next=$time" "" --status --script
STEER_ENV=LC_MESSAGES=zh_CN.UTF-8 expect 0 "下次休息 [0-9]{2}:[0-9]{2}" "" --status
expect 0 "paused until [0-9]{2}:[0-9]{2}" "" --pause 30
expect 0 "paused until [0-9]{2}:[0-9]{2}" "" --status
expect 0 "a break opens now" "" --break-now
harness_wait 10 harness_other_window "$main" || harness_fail "no rest window after --break-now"
rest=$(harness_other_window "$main")
harness_shot steering_break_now >/dev/null
xdotool key Escape
harness_wait 5 harness_gone "$rest" || harness_fail "Escape did not close the rest window"
expect 0 "" "" --settings
harness_wait 10 harness_other_window "$main" || harness_fail "no settings window after --settings"
harness_shot steering_settings >/dev/null
harness_log "one copy, steered over the session's pipe under Wine"
