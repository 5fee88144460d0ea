# A second launch of the program.
# On a session bus (a private one), one copy runs: a second `pauzio` hands
# over and ends with 0, and the first shows its main window, from the tray
# too (kept as a screenshot); a schedule given to the second is named as
# not taken; `pauzio --start --hidden`, as the autostart entry runs it,
# arms a stopped first copy and leaves its window in the tray; two
# launches at the same moment still leave one copy. There is never more
# than one main window.
# With no session bus, each copy runs alone, as it always did: each shows
# its own main window, and closing one ends only that process, with 0,
# while the other keeps running and still answers; then it ends with 0 on
# its own close. Both orders.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

harness_private_bus
harness_start 1920x1080
# The mapped main window whose _NET_WM_PID is $1.
windows_of() { harness_windows "$MAIN_TITLE" "$1" | head -1; }
main_windows() { harness_windows "$MAIN_TITLE" | wc -l; }
two_windows() { (($(main_windows) == 2)); }
has_window_of() { [[ -n "$(windows_of "$1")" ]]; }
ended_with() {
    harness_wait 10 bash -c "! kill -0 $1" || harness_fail "$2 did not end"
    wait "$1"; local code=$?
    ((code == "${3:-0}")) || harness_fail "$2 ended with $code, expected ${3:-0}"
}
# Runs a later launch to its end and checks that it ended with 0 and
# left one main window, the first copy's.
hand_over() {
    local code
    harness_log "pauzio $*"
    timeout 10 "$PAUZIO" "$@"; code=$?
    ((code == 0)) || harness_fail "pauzio $* ended with $code, expected 0 once handed over"
    (($(main_windows) <= 1)) || harness_fail "$(main_windows) main windows after pauzio $*"
}

harness_log "on a session bus: one copy"
harness_run_app "$PAUZIO"; first=$APP_PID
harness_wait 10 has_window_of "$first" || harness_fail "no window of the first process"
main=$(windows_of "$first")
harness_wait 10 harness_bus_name_owned session io.github.pauzio.Pauzio ||
    harness_fail "the first copy does not own io.github.pauzio.Pauzio"
before=$(harness_shot second_instance_stopped)

# In the tray, a second launch brings the first copy's window back.
xdotool windowminimize "$main"
harness_wait 5 harness_hidden_in_tray "$main" || harness_fail "the window did not minimise into the tray"
hand_over
harness_wait 5 harness_restored "$main" || harness_fail "a second launch did not bring the window back from the tray"
harness_shot second_instance_shown_from_tray >/dev/null
# A schedule of its own is not handed over, and the launch says so.
said=$(timeout 10 "$PAUZIO" --interval 30 2>&1) || harness_fail "pauzio --interval 30 did not end with 0: $said"
[[ $said == "pauzio: Pauzio 已在运行，并保持它自己的时间安排（不采用 --interval）" ]] ||
    harness_fail "pauzio --interval 30 said '$said'"
xdotool windowminimize "$main"
harness_wait 5 harness_hidden_in_tray "$main" || harness_fail "the window did not minimise into the tray again"

# --start --hidden arms the stopped copy and leaves it in the tray.
hand_over --start --hidden
sleep 0.5
harness_hidden_in_tray "$main" || harness_fail "pauzio --start --hidden showed the running copy's window"
status=$(timeout 10 "$PAUZIO" --status --script) || harness_fail "pauzio --status --script failed"
[[ $status == "state=armed next="* ]] || harness_fail "after --start --hidden the status is '$status'"
hand_over
harness_wait 5 harness_restored "$main" || harness_fail "the window did not come back the second time"
sleep 0.3
armed=$(harness_shot second_instance_armed)
# shellcheck disable=SC2046
harness_python "$HARNESS_DIR/shot_check.py" text-differ "$before" "$armed" $(harness_start_button "$main") ||
    harness_fail "the button does not read 停止 after --start was handed over"

# Two launches at the same moment: one hands over to the other, or both
# to the first copy; no second window either way.
timeout 10 "$PAUZIO" & one=$!
timeout 10 "$PAUZIO" & two=$!
ended_with "$one" "one of two launches at once"
ended_with "$two" "the other of two launches at once"
sleep 0.5
(($(main_windows) == 1)) || harness_fail "$(main_windows) main windows after two launches at once"
kill -0 "$first" || harness_fail "the first copy ended"

wmctrl -i -c "$main"
ended_with "$first" "the first copy"
name_free() { ! harness_bus_name_owned session io.github.pauzio.Pauzio; }
harness_wait 5 name_free || harness_fail "the name stayed owned after the first copy ended"
# Gone: the next launch is a copy of its own again.
harness_run_app "$PAUZIO"; again=$APP_PID
harness_wait 10 has_window_of "$again" || harness_fail "no window of a launch after the first copy ended"
wmctrl -i -c "$(windows_of "$again")"
ended_with "$again" "the copy started after the first ended"

harness_log "with no session bus: each copy alone"
export DBUS_SESSION_BUS_ADDRESS=disabled:
for first_closed in first second; do
    harness_log "closing the $first_closed one first"
    harness_run_app "$PAUZIO"; a=$APP_PID
    harness_wait 10 has_window_of "$a" || harness_fail "no window of the first process"
    harness_run_app "$PAUZIO"; b=$APP_PID
    harness_wait 10 two_windows || harness_fail "$(main_windows) windows titled $MAIN_TITLE, expected 2"
    harness_wait 5 has_window_of "$b" || harness_fail "no window of the second process"
    wa=$(windows_of "$a") wb=$(windows_of "$b")
    [[ "$wa" != "$wb" ]] || harness_fail "both processes own window $wa"
    if [[ $first_closed == second ]]; then read -r a b wa wb <<<"$b $a $wb $wa"; fi

    wmctrl -i -c "$wa"
    ended_with "$a" "the process whose window was closed"
    sleep 0.5
    kill -0 "$b" || harness_fail "closing one window ended the other process too"
    harness_is_viewable "$wb" || harness_fail "the other window went away"
    # The survivor still works: its window minimises into the tray and comes back.
    xdotool windowminimize "$wb"
    harness_wait 5 harness_hidden_in_tray "$wb" || harness_fail "the other window did not minimise into the tray"
    harness_double_click_icon
    harness_wait 5 harness_restored "$wb" || harness_fail "the other window did not come back from the tray"
    wmctrl -i -c "$wb"
    ended_with "$b" "the other process"
done
echo "faults_second_instance: passed"
