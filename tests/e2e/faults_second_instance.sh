# Two copies of the program at once: each shows its own main window, and
# closing one ends only that process, with 0, while the other keeps running
# and still answers; then it ends with 0 on its own close. Both orders.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

harness_start 1920x1080
# The mapped main window whose _NET_WM_PID is $1.
windows_of() { harness_windows "$MAIN_TITLE" "$1" | head -1; }
two_windows() { (($(harness_windows "$MAIN_TITLE" | wc -l) == 2)); }
has_window_of() { [[ -n "$(windows_of "$1")" ]]; }
ended_with() {
    harness_wait 10 bash -c "! kill -0 $1" || harness_fail "$2 did not end"
    wait "$1"; local code=$?
    ((code == 0)) || harness_fail "$2 ended with $code, expected 0"
}

for first_closed in first second; do
    harness_log "closing the $first_closed one first"
    harness_run_app "$PAUZIO"; a=$APP_PID
    harness_wait 10 has_window_of "$a" || harness_fail "no window of the first process"
    harness_run_app "$PAUZIO"; b=$APP_PID
    harness_wait 10 two_windows || harness_fail "$(harness_windows "$MAIN_TITLE" | wc -l) windows titled $MAIN_TITLE, expected 2"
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
