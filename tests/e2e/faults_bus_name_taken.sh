# A program that owns io.github.pauzio.Pauzio on the session bus (a
# private one) before Pauzio does, and is not Pauzio: one that answers
# every call with an error, and one that answers anything with an empty
# return. Pauzio starts all the same, as with no bus: its main window
# comes and standard error says in one line that it starts on its own; a
# second launch is a copy of its own too; each steering option says in one
# line that no copy can take it and ends with 1; each copy ends with 0 on
# its own close.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
# The lines on standard error as written, in English.
export LC_MESSAGES=en_US.UTF-8 2>/dev/null  # bash warns where the machine has no such locale

work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
harness_private_bus
harness_start 1920x1080
harness_dbus_python
name=io.github.pauzio.Pauzio

windows_of() { harness_windows "$MAIN_TITLE" "$1" | head -1; }
has_window_of() { [[ -n "$(windows_of "$1")" ]]; }
ended_with_0() {
    harness_wait 10 harness_ended "$1" || harness_fail "$mode: $2 did not end"
    wait "$1"; local code=$?
    ((code == 0)) || harness_fail "$mode: $2 ended with $code, expected 0"
}

for mode in error anything; do
    harness_log "a squatter that answers $mode"
    "$py" "$here/fixtures/name_squatter.py" "$name" "$mode" >"$work/squatter-$mode.log" 2>&1 &
    squatter=$!
    HARNESS_PIDS+=("$squatter")
    harness_wait 10 grep -q ready "$work/squatter-$mode.log" ||
        harness_fail "$mode: the squatter did not start: $(cat "$work/squatter-$mode.log")"
    why="another program owns $name on the session bus and does not answer as Pauzio"
    case $mode in
    error) why+=" (org.freedesktop.DBus.Error.Failed)" ;;
    anything) why+=" (an answer that is not a status line)" ;;
    esac

    # The first copy, and a second one, each on its own.
    pids=()
    for copy in first second; do
        HARNESS_APP_LOG=$work/$mode-$copy.log harness_run_app "$PAUZIO"
        pids+=("$APP_PID")
        harness_wait 10 has_window_of "$APP_PID" ||
            harness_fail "$mode: no main window of the $copy copy; $(cat "$work/$mode-$copy.log")"
        lines=$(grep -c "^pauzio: $why; this copy starts on its own$" "$work/$mode-$copy.log")
        ((lines == 1)) ||
            harness_fail "$mode: the $copy copy said $lines such lines, expected 1: $(cat "$work/$mode-$copy.log")"
    done
    first=$(windows_of "${pids[0]}") second=$(windows_of "${pids[1]}")
    [[ $first != "$second" ]] || harness_fail "$mode: both copies own window $first"

    for option in --postpone --skip --break-now "--pause 5" --status; do
        # shellcheck disable=SC2086
        out=$(timeout 10 "$PAUZIO" $option 2>"$work/err")
        code=$?
        err=$(cat "$work/err")
        harness_log "$mode: pauzio $option: $code, '$out' '$err'"
        ((code == 1)) || harness_fail "$mode: pauzio $option ended with $code, expected 1"
        [[ -z $out ]] || harness_fail "$mode: pauzio $option printed '$out'"
        [[ $err == "pauzio: no running copy of Pauzio can take $option: $why" ]] ||
            harness_fail "$mode: pauzio $option said '$err'"
    done

    wmctrl -i -c "$first"
    ended_with_0 "${pids[0]}" "the first copy"
    kill -0 "${pids[1]}" || harness_fail "$mode: closing the first copy ended the second"
    wmctrl -i -c "$second"
    ended_with_0 "${pids[1]}" "the second copy"
    harness_bus_name_owned session "$name" || harness_fail "$mode: the squatter lost the name"
    kill "$squatter"
    harness_wait 5 harness_ended "$squatter" || harness_fail "$mode: the squatter did not end"
done
echo "faults_bus_name_taken: passed"
