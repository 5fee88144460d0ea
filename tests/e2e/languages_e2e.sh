# The program's languages on a real desktop, each case kept as screenshots:
#   languages_e2e.sh xfce | gnome-shell-x11
# Cases, one after the other on one desktop:
#   english-desktop: LC_MESSAGES=en_US.UTF-8 and no language key. The main
#     window keeps its first texts (开始); the settings window is "Pauzio
#     Settings"; on Xfce the tray menu, as the panel is given it and draws
#     it, reads "Take a break now"; the notice before the break (its text on
#     the bus, and the banner drawn by GNOME Shell or xfce4-notifyd) reads
#     "A break in 5 seconds" with a "Skip" button.
#   language-en: a Chinese desktop with language=en. The main window's text
#     and Start/Stop are English, Start arms: a short break comes first with
#     its line in English, then the break with its label in English; Escape
#     ends it and Stop disarms.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
desktop=${1:?xfce or gnome-shell-x11}

work=$(mktemp -d)
cleanup() {
    harness_stop_desktop
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
harness_start_desktop "$desktop"
case "$desktop" in
xfce)
    harness_wait 20 harness_sni_host_ready || harness_fail "xfce4-panel hosts no StatusNotifierItem"
    notifyd=$(dpkg -L xfce4-notifyd | grep '/xfce4-notifyd$' | head -1)
    [[ -x $notifyd ]] || harness_fail "no xfce4-notifyd"
    harness_desktop_spawn "$notifyd"
    ;;
gnome-shell-x11) ;;
*) harness_fail "no desktop $desktop" ;;
esac
harness_wait 15 harness_bus_name_owned session org.freedesktop.Notifications ||
    harness_fail "no notification server on the bus: $(harness_desktop_log)"
dbus-monitor --session "interface='org.freedesktop.Notifications'" >"$work/monitor.log" 2>&1 &
HARNESS_PIDS+=($!)

shot() { harness_shot "languages_${desktop}_$1" >/dev/null; }
config=$work/config

# --- english-desktop -------------------------------------------------------
export LC_MESSAGES=en_US.UTF-8
harness_settings "$config" tray_menu=true notice_seconds=5
hour=15000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.5
shot english_desktop_main_window

# The settings window, asked of the running copy.
XDG_CONFIG_HOME=$config timeout 10 "$PAUZIO" --settings || harness_fail "pauzio --settings failed"
settings=$(harness_wait_window "Pauzio Settings") ||
    harness_fail "no settings window titled in English: $(xdotool search --onlyvisible --pid "$APP_PID" getwindowname %@ 2>&1)"
sleep 0.5
shot english_desktop_settings_window
harness_activate "$settings"
xdotool key Escape
harness_wait 5 harness_gone "$settings" || harness_fail "Escape did not close the settings window"

if [[ $desktop == xfce ]]; then
    # Into the tray, where the panel draws the icon and the menu it is given.
    xdotool windowminimize "$main"
    harness_wait 10 harness_sni_registered || harness_fail "no item registered with the panel"
    item=$(harness_sni_item)
    sleep 1
    icon=$(harness_python "$here/fixtures/panel_icon.py" "$(harness_shot languages_xfce_panel)" 960,0,960,27) ||
        harness_fail "the panel shows no icon of ours"
    read -r ix iy <<<"$icon"
    menu=$(dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)".*/\1/p')
    layout=$(dbus-send --session --print-reply --dest="${item%%/*}" "$menu" com.canonical.dbusmenu.GetLayout \
        int32:0 int32:-1 array:string:)
    labels=$(grep -A1 'string "label"' <<<"$layout" | sed -n 's/.*variant *string "\(.*\)"/\1/p' | tr '\n' '|')
    harness_log "menu: $labels"
    for label in "Reminder not started" "Take a break now" "Postpone 5 minutes" "Skip the next break" \
        "Pause for 1 hour" "Settings…" "Quit"; do
        [[ "|$labels" == *"|$label|"* ]] || harness_fail "the tray menu lacks '$label': $labels"
    done
    xdotool mousemove "$ix" "$iy" click 3
    sleep 1.5
    shot english_desktop_tray_menu
    xdotool key Escape
    sleep 0.5
fi

# The notice, 5 s before the break that a later launch's --start arms.
XDG_CONFIG_HOME=$config timeout 10 "$PAUZIO" --start || harness_fail "pauzio --start failed"
noticed() { grep -q 'A break in 5 seconds' "$work/monitor.log"; }
harness_wait $((hour / 1000 + 5)) noticed || harness_fail "no English notice: $(cat "$work/monitor.log")"
grep -q '"Skip"' "$work/monitor.log" || harness_fail "the notice has no Skip button: $(cat "$work/monitor.log")"
sleep 1.5
shot english_desktop_notice
kill "$APP_PID"
harness_wait 5 harness_ended "$APP_PID" || harness_fail "the program did not end"

# --- language-en ----------------------------------------------------------
export LC_MESSAGES=zh_CN.UTF-8
harness_settings "$config" language=en short_interval_minutes=5 short_seconds=10
hour=12000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour PAUZIO_E2E_SHORT_MINUTE_MS=1000 HARNESS_APP_LOG=$work/app.log \
    harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.5
shot language_en_main_window
harness_click_start "$main"
sleep 0.5
shot language_en_armed
# The short break 5 s after Start, centred (it leaves a whole short interval
# before the break at 12 s).
read -r screen_w screen_h <<<"$(harness_screen_size)"
short_at() { harness_app_window_at "$(((screen_w - 380) / 2)) $(((screen_h - 120) / 2)) 380 120" "$main"; }
harness_wait 8 short_at || harness_fail "no short break after Start"
sleep 0.5
shot language_en_short_break
# The break, over the whole screen (the short break is another window).
break_window() {
    local id w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        read -r _ _ w h <<<"$(harness_geometry "$id")"
        ((w == screen_w && h == screen_h)) && { echo "$id"; return 0; }
    done
    return 1
}
harness_wait $((hour / 1000 + 5)) break_window || harness_fail "Start did not arm: no break"
rest=$(break_window)
sleep 1.5
shot language_en_break
harness_escape_rest "$rest"
# Stop: no break in the next hour.
harness_activate "$main"
harness_click_start "$main"
sleep 0.5
shot language_en_stopped
sleep $((hour / 1000 + 2))
break_window >/dev/null && harness_fail "a break opened after Stop"
kill "$APP_PID"
echo "languages_e2e $desktop: passed"
