# The desktop entry's action "settings" launched as a desktop's menu does
# it: desktop_action_e2e.sh DESKTOP LAUNCHER, LAUNCHER gio (GLib's
# DesktopAppInfo, GNOME Shell's and Xfce's menus) or exec-line (the
# action's Exec line split by the Desktop Entry rules, KDE's menus). The
# entry is the one installed, unchanged; its `pauzio` is found on PATH.
# Another program's window is active each time.
#   1. with no copy running, "Pauzio 设置" opens alone (no main window),
#      above that window and with the keyboard; Escape closes it and its
#      process ends;
#   2. with a copy running, the running copy opens its settings window
#      (its process, the only settings window), above that window and with
#      the keyboard; the launched process hands over and ends; launched
#      again with that window behind the other, the same window comes
#      forward; Escape closes it and the copy runs on.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?desktop_action_e2e.sh DESKTOP LAUNCHER}
launcher=${2:?desktop_action_e2e.sh DESKTOP LAUNCHER}
title="Pauzio 设置"
entry="$here/../../assets/io.github.pauzio.Pauzio.desktop"
grep -qx 'Actions=settings;' "$entry" || harness_fail "the desktop entry has no action settings"

# A Python with GLib's bindings (python3-gi) in $py.
harness_dbus_python
harness_start_desktop "$desktop"
work=$(mktemp -d)
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
# The menu finds `pauzio` on PATH, as an installed one is.
mkdir -p "$work/bin"
ln -s "$PAUZIO" "$work/bin/pauzio"
export PATH="$work/bin:$PATH"

# Launches the action; the settings window's id in settings, its process in
# settings_pid.
launch() {
    "$py" "$here/fixtures/launch_action.py" "$launcher" "$entry" settings >"$work/launched" 2>"$work/launch.log" ||
        harness_fail "$launcher could not launch the action: $(cat "$work/launch.log")"
    settings=$(harness_wait_window "$title" 15) || exit 1
    settings_pid=$(xprop -id "$settings" _NET_WM_PID | sed -n 's/.*= //p')
    (($(harness_windows "$title" | wc -l) == 1)) || harness_fail "more than one settings window"
    harness_wait 10 harness_drawn "$settings" || harness_fail "the settings window is not drawn"
    harness_wait 5 harness_focus_in "$settings" || harness_fail "the settings window came up without the keyboard ($1)"
    harness_server_above "$settings" "$other" || harness_fail "the settings window is behind the other window ($1)"
}

# Closes the settings window with Escape.
close_settings() {
    xdotool key Escape
    harness_wait 10 harness_gone "$settings" || harness_fail "Escape did not close the settings window"
}

harness_other_program_active 300 150 1300 800 "$work/probe.log"
other=$HARNESS_OTHER
sleep 1

# 1. Alone.
launch alone
[[ -z "$(harness_windows "$MAIN_TITLE")" ]] || harness_fail "the action shows the main window too"
harness_shot "action_${desktop}_${launcher}_alone" >/dev/null
close_settings
harness_wait 10 harness_ended "$settings_pid" || harness_fail "the settings window's process ($settings_pid) did not end"

# 2. A running copy, its main window behind the other program's.
harness_run_app "$PAUZIO"
copy=$APP_PID
main=$(harness_main_window) || exit 1
harness_wait 10 harness_bus_name_owned session io.github.pauzio.Pauzio || harness_fail "the copy is not on the bus"
harness_activate "$other"
harness_wait 5 harness_active_is "$other" || harness_fail "the other window did not become active again"
sleep 1
launch "a running copy"
((settings_pid == copy)) || harness_fail "the settings window is of process $settings_pid, not the running copy $copy"
if [[ $launcher == exec-line ]]; then
    launched=$(head -1 "$work/launched")
    harness_wait 10 harness_ended "$launched" || harness_fail "the launched pauzio --settings did not hand over and end"
fi
harness_shot "action_${desktop}_${launcher}_running_copy" >/dev/null
# Launched again while that window is open behind the other: the same one
# comes forward.
first_settings=$settings
harness_activate "$other"
harness_wait 5 harness_active_is "$other" || harness_fail "the other window did not become active over the settings"
sleep 1
launch "the window open already"
((settings == first_settings)) || harness_fail "a second settings window ($settings) instead of $first_settings"
close_settings
kill -0 "$copy" || harness_fail "the running copy ended"
(($(harness_windows "$MAIN_TITLE" | wc -l) == 1)) || harness_fail "not one main window"
wmctrl -i -c "$main"
harness_expect_exit 0 10
echo "desktop_action_e2e on $desktop with $launcher: passed"
