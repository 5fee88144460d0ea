# A session bus that takes connections and never answers (a stand-in that
# hangs at each step of a client's first exchange: before the
# authentication, before the Hello, or with its listen queue full): the
# main window still comes within a few seconds and minimises into the
# XEmbed tray, standard error says in one line what the program goes on without,
# and with --start the break comes at its hour, with every addition off and
# with every one on (the system bus silent too).
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
# The lines on standard error as written, in English.
export LC_MESSAGES=en_US.UTF-8 2>/dev/null  # bash warns where the machine has no such locale

work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
harness_start 1920x1080

# One case a line: the stand-in's mode, the program (pauzio, or the quick
# hour's build with --start), the quick hour in ms, the settings lines.
cases=(
    "silent pauzio 0"
    "no-hello pauzio 0"
    "full pauzio 0"
    "silent start 3000"
    "silent start 8000 notice_seconds=5 away_minutes=1 all_screens=true"
)
n=0
for case in "${cases[@]}"; do
    read -r mode program hour settings <<<"$case"
    n=$((n + 1))
    harness_log "case $n: $case"
    bus=$work/bus-$n
    python3 "$here/fixtures/silent_bus.py" "$bus" "$mode" >"$bus.log" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 grep -q ready "$bus.log" || harness_fail "the stand-in bus did not start: $(cat "$bus.log")"
    config=$work/config-$n
    mkdir -p "$config"
    [[ -n "${settings:-}" ]] && harness_settings "$config" $settings
    command=("$PAUZIO")
    [[ $program == start ]] && command=("$PAUZIO_E2E" --start)
    environment=(DBUS_SESSION_BUS_ADDRESS=unix:path=$bus XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour)
    [[ -n "${settings:-}" ]] && environment+=(DBUS_SYSTEM_BUS_ADDRESS=unix:path=$bus)

    launched=$(harness_now_ms)
    HARNESS_APP_LOG=$work/app-$n.log harness_run_app env "${environment[@]}" "${command[@]}"
    has_main() { [[ -n "$(harness_windows "$MAIN_TITLE" "$APP_PID")" ]]; }
    harness_wait 5 has_main || harness_fail "case $n: no main window within 5 s; $(cat "$work/app-$n.log")"
    shown=$(harness_now_ms)
    harness_log "case $n: main window $((shown - launched)) ms after the start"
    main=$(harness_windows "$MAIN_TITLE" "$APP_PID" | head -1)

    lines=$(grep -c "^pauzio: the session bus (unix:path=$bus) did not answer within 1 s; going on without it: " \
        "$work/app-$n.log")
    ((lines == 1)) || harness_fail "case $n: $lines lines about the session bus, expected 1: $(cat "$work/app-$n.log")"
    grep -q "accessibility.*StatusNotifierItem.*notices" "$work/app-$n.log" ||
        harness_fail "case $n: the line does not say what is given up: $(cat "$work/app-$n.log")"
    if [[ -n "${settings:-}" ]]; then
        grep -q "^pauzio: the system bus (unix:path=$bus) did not answer within 1 s" "$work/app-$n.log" ||
            harness_fail "case $n: no line about the system bus: $(cat "$work/app-$n.log")"
    fi

    if [[ $program == pauzio ]]; then
        # Without the bus's StatusNotifierItem, minimising still hides the
        # window into the XEmbed tray.
        xdotool windowminimize "$main"
        hidden() { harness_hidden_in_tray "$main"; }
        harness_wait 5 hidden || harness_fail "case $n: minimised, but not hidden into the XEmbed tray"
    else
        # Armed at launch, after the check of the bus: the hour counts from
        # about when the window came.
        harness_wait $((hour / 1000 + 5)) harness_other_window "$main" ||
            harness_fail "case $n: no break within $((hour / 1000 + 5)) s; $(cat "$work/app-$n.log")"
        opened=$(($(harness_now_ms) - shown))
        harness_log "case $n: the break opened $opened ms after the main window"
        ((opened > hour - 1500 && opened < hour + 2500)) ||
            harness_fail "case $n: the break opened $opened ms after the main window, expected about $hour"
    fi
    kill "$APP_PID"
    harness_wait 10 harness_ended "$APP_PID" || harness_fail "case $n: the program did not end"
    wait "$APP_PID" 2>/dev/null
done
echo "faults_silent_bus: passed"
