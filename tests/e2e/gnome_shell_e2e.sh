# GNOME Shell on X11, which shows no tray, with its own notification
# server (org.gnome.Shell.Notifications, not a stand-in):
#   1. `pauzio --start --hidden`, what the autostart entry runs, shows a
#      banner (kept as a screenshot) whose notice says that Pauzio runs and
#      when the next break comes; a click on the banner (its default
#      action, as the shell reports it) brings the main window back,
#      active, with the keyboard;
#   2. a second `pauzio` shows the first copy: its main window, minimised
#      or behind another window that has the keyboard, comes up active
#      above it, and the second launch ends with 0.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

harness_start_desktop gnome-shell-x11
work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT

# The banners' strip under the top bar, where GNOME Shell puts each one,
# centred; a banner is shown when anything is drawn in it.
read -r screen_w _ <<<"$(harness_screen_size)"
banner_x=$((screen_w / 2 - 260)) banner_y=34
banner_shown() { (($(harness_colours "520x90+$banner_x+$banner_y") > 1)); }

# The shell's own banner of its first seconds (a privileged user, as the
# tests run) goes only once the person is active: the pointer moves
# until the strip has stayed empty for two seconds, so that Pauzio's
# banner is the next one shown.
quiet_since=
deadline=$(($(harness_now_ms) + 60000))
while (($(harness_now_ms) < deadline)); do
    if banner_shown; then
        quiet_since=
        xdotool mousemove $((RANDOM % 400 + 100)) $((RANDOM % 400 + 300))
    else
        [[ -n $quiet_since ]] || quiet_since=$(harness_now_ms)
        (($(harness_now_ms) - quiet_since >= 2000)) && break
    fi
    sleep 0.3
done
[[ -n $quiet_since ]] || harness_fail "the shell's own banners did not go within 60 s"
# The shell starts its notification server on the bus as it comes up.
harness_wait 15 harness_bus_name_owned session org.freedesktop.Notifications ||
    harness_fail "GNOME Shell's notification server is not on the bus: $(harness_desktop_log)"

# 1. A start in the tray, where there is none.
dbus-monitor --session "interface='org.freedesktop.Notifications'" >"$work/monitor.log" 2>&1 &
HARNESS_PIDS+=($!)
sleep 0.3
PAUZIO_E2E_HOUR_MS=3600000 HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E" --start --hidden
first=$APP_PID
harness_wait 20 banner_shown || harness_fail "no banner after a hidden start: $(cat "$work/monitor.log")"
sleep 0.5
harness_shot gnome_shell_hidden_start_banner >/dev/null
grep -q 'Pauzio在这里了' "$work/monitor.log" || harness_fail "the program sent no notice: $(cat "$work/monitor.log")"
grep -q '下次休息 [0-9][0-9]:[0-9][0-9]' "$work/monitor.log" || harness_fail "the notice names no next break"

main=$(harness_window "$MAIN_TITLE") || harness_fail "no main window at all"
minimised() { [[ "$(harness_net_wm_state "$main")" == *_NET_WM_STATE_HIDDEN* ]]; }
shown() { ! minimised && harness_is_viewable "$main" && harness_drawn "$main"; }
minimised || harness_fail "a hidden start left the main window shown: $(harness_net_wm_state "$main")"
# A click on the banner's text, left of its close button.
xdotool mousemove $((banner_x + 200)) $((banner_y + 38)) click 1
harness_wait 10 shown || harness_fail "a click on the banner did not bring the main window: $(cat "$work/monitor.log")"
grep -A2 'member=ActionInvoked' "$work/monitor.log" | grep -q 'string "default"' ||
    harness_fail "the shell did not report the banner's default action: $(cat "$work/monitor.log")"
harness_wait 5 harness_active_is "$main" || harness_fail "the main window came back but is not active"
harness_wait 5 harness_focus_is "$main" || harness_fail "the main window came back without the keyboard"
harness_shot gnome_shell_banner_clicked >/dev/null

# 2. A second launch shows the first copy: minimised first, then behind a
# window that has the keyboard.
second_launch() {
    local code
    timeout 15 "$PAUZIO" >>"$work/second.log" 2>&1; code=$?
    ((code == 0)) || harness_fail "the second launch ended with $code: $(cat "$work/second.log")"
    (($(harness_windows "$MAIN_TITLE" | wc -l) == 1)) || harness_fail "more than one main window"
    harness_wait 10 shown || harness_fail "a second launch ($1) did not show the first copy's window"
    harness_wait 5 harness_active_is "$main" || harness_fail "a second launch ($1) left the first copy's window inactive"
    harness_wait 5 harness_focus_is "$main" || harness_fail "a second launch ($1) left the keyboard elsewhere"
}
xdotool windowminimize "$main"
harness_wait 5 minimised || harness_fail "the main window did not minimise"
second_launch minimised

harness_other_program_active 400 200 1100 700 "$work/probe.log"
other=$HARNESS_OTHER
harness_server_above "$other" "$main" || harness_fail "the other window is not over the main window"
sleep 1
second_launch "behind another window"
harness_server_above "$main" "$other" || harness_fail "the first copy's window is still behind the other window"
harness_shot gnome_shell_second_launch >/dev/null

kill -0 "$first" || harness_fail "the first copy ended"
wmctrl -i -c "$main"
APP_PID=$first
harness_expect_exit 0 10
echo "gnome_shell_e2e: passed"
