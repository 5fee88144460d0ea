# The tray menu (tray_menu=true) on an XEmbed tray (trayer): a right click
# on the icon opens the menu, its first line the next break's time and
# disabled; 立即休息 opens a break at once, long before the hour. Without
# the setting a right click opens nothing (tray_e2e.sh checks that).
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

work=$(mktemp -d)
harness_settings "$work/config" tray_menu=true
cleanup() { harness_stop; rm -rf "$work"; }
trap cleanup EXIT
export PAUZIO_TRAY=trayer
harness_start 1920x1080
hour=60000
XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E" --start --hidden
icon_up() { (($(harness_tray_icon_count) == 1)); }
harness_wait 10 icon_up || harness_fail "no tray icon after a hidden start"
started=$(harness_now_ms)
read -r _ ix iy iw ih <<<"$(harness_tray_icons)"
# The program's mapped windows by size: the menu, then the break.
app_window_sized() {
    local id x y w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        read -r x y w h <<<"$(harness_geometry "$id")"
        if [[ $1 == menu ]] && ((w > 64 && w < 1000 && h > 64 && h < 1000)); then echo "$id"; return 0; fi
        if [[ $1 == break ]] && ((w == 1920 && h == 1080)); then echo "$id"; return 0; fi
    done
    return 1
}
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
harness_wait 5 app_window_sized menu || harness_fail "a right click on the icon opened no menu"
sleep 0.3
shot=$(harness_shot tray_menu_open)
harness_log "menu $(app_window_sized menu) open: $shot"
app_window_sized break && harness_fail "a break before 立即休息"
# The first line can't be chosen: Down goes to 立即休息.
xdotool key Down Return
harness_wait 5 app_window_sized break || harness_fail "立即休息 opened no break"
opened=$(harness_now_ms)
((opened - started < hour / 2)) || harness_fail "the break came $((opened - started)) ms after the start, not at once"
rest=$(app_window_sized break)
sleep 1.2
harness_shot tray_menu_break_now >/dev/null
harness_escape_rest "$rest"
gone() { ! app_window_sized break >/dev/null; }
harness_wait 5 gone || harness_fail "Escape did not end the break"
kill -0 "$APP_PID" || harness_fail "the program ended"
echo "tray_menu_e2e: passed"
