# The tray menu (tray_menu=true) on a real tray, steered from it with the
# keyboard after a right click on the icon, on a private session bus:
#   tray_menu_e2e.sh [trayer]: openbox and an XEmbed tray (trayer);
#   tray_menu_e2e.sh openbox-tint2: openbox and tint2's XEmbed tray;
#   tray_menu_e2e.sh xfce: Xfce's panel, whose systray plugin hosts a
#     StatusNotifierItem and draws the icon and our menu (com.canonical.dbusmenu)
#     itself.
# The menu's first line is the next break's time, disabled (read from the
# menu that the panel is given where it draws it; otherwise seen in the
# screenshots). Then 立即休息 opens a break at once, 推迟5分钟 moves the next
# break five minutes on, 跳过下次休息 leaves it out, 暂停 30 分钟 pauses,
# each checked with --status, and 退出 ends the program. On Xfce the tray
# tip the panel is given ends with the next break, at the start and after
# 推迟5分钟. Without the
# setting a right click opens nothing (tray_e2e.sh checks that).
#   tray_menu_e2e.sh DESKTOP live: the setting is off at the start (a right
#     click opens nothing) and turned on in the settings file while the
#     program runs; before 退出 it is turned off (nothing again) and on.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
desktop=${1:-trayer}
live=${2:-}

work=$(mktemp -d)
cleanup() {
    [[ $desktop != trayer ]] && harness_stop_desktop
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
case "$desktop" in
trayer)
    harness_private_bus
    export PAUZIO_TRAY=trayer
    harness_start 1920x1080
    ;;
openbox-tint2) harness_start_desktop openbox-tint2 ;;
xfce)
    harness_start_desktop xfce
    # The panel's systray takes items a moment after its strip is up; a
    # program that starts before that finds only its XEmbed tray.
    harness_wait 20 harness_sni_host_ready || harness_fail "xfce4-panel hosts no StatusNotifierItem"
    ;;
*) harness_fail "no desktop $desktop" ;;
esac
config=$work/config
if [[ $live == live ]]; then harness_settings "$config"; else harness_settings "$config" tray_menu=true; fi
# A whole hour: the steps are checked against the wall clock.
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=3600000 HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E" --start --hidden
started=$(harness_now_ms)

# --status says $1, the time of day at $2 and $4 if given, after $3.
status_is() {
    local time
    out=$(XDG_CONFIG_HOME=$config timeout 10 "$PAUZIO" --status 2>&1)
    for time in $(harness_times_at "$2"); do [[ $out == "$1 $time${4:-}" ]] && return 0; done
    harness_fail "after $3, pauzio --status said '$out', expected '$1 $(harness_times_at "$2" | head -1)${4:-}'"
}
# The icon's middle on the screen, "X Y", in ix and iy: our own window in
# an XEmbed tray, the panel's drawing of our item on Xfce (its bus name and
# path in item).
find_icon() {
    local icon
    if [[ $desktop == xfce ]]; then
        harness_wait 10 harness_sni_registered || harness_fail "no item registered with the panel"
        item=$(harness_sni_item)
        sleep 1  # the panel draws the new item
        icon=$(harness_python "$here/fixtures/panel_icon.py" "$(harness_shot tray_menu_xfce_panel)" 960,0,960,27) ||
            harness_fail "the panel shows no icon of ours"
    else
        harness_wait 10 harness_app_tray_icon || harness_fail "no tray icon after a hidden start"
        read -r _ x y w h <<<"$(harness_app_tray_icon)"
        icon="$((x + w / 2)) $((y + h / 2))"
    fi
    read -r ix iy <<<"$icon"
    harness_log "icon at $ix,$iy${item:+, item $item}"
}
find_icon
# The object path of the item's menu, as the panel reads it (Xfce).
item_menu() {
    dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)".*/\1/p'
}

# The menu's window: ours in an XEmbed tray; on Xfce the panel's popup, a
# mapped child of the root of a menu's size.
menu_window() {
    local id x y w h ids
    if [[ $desktop == xfce ]]; then ids=$(harness_server_stacking)
    else ids=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); fi
    for id in $ids; do
        [[ $desktop == xfce ]] && ! harness_is_viewable "$id" && continue
        read -r x y w h <<<"$(harness_geometry "$id")"
        ((w > 64 && w < 1000 && h > 100 && h < 1000)) && { echo "$id"; return 0; }
    done
    return 1
}
break_window() {
    local id x y w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        read -r x y w h <<<"$(harness_geometry "$id")"
        ((w == 1920 && h == 1080)) && { echo "$id"; return 0; }
    done
    return 1
}
no_menu() { ! menu_window >/dev/null; }
# The setting written into the file while the program runs (SHOT names the
# screenshot of a right click after it): off, a right click opens nothing;
# on, the icon is found again (it comes again with its menu).
set_tray_menu() {
    harness_settings "$config" "tray_menu=$1"
    sleep 1  # the watch's quiet moment, and the icon coming again
    find_icon
    [[ $1 == true ]] && return 0
    if [[ $desktop == xfce ]]; then
        # Xfce's panel opens its own menu for an item without one: the item
        # says it has none.
        [[ $(item_menu) == /NO_DBUSMENU ]] || harness_fail "the item names a menu with tray_menu=false ($2)"
        return 0
    fi
    xdotool mousemove "$ix" "$iy" click 3
    sleep 2
    harness_shot "tray_menu_${desktop}_$2" >/dev/null
    no_menu || harness_fail "a right click opened a menu with tray_menu=false ($2)"
}
# Opens the menu and picks an entry with these keys: choose SHOT KEY...
choose() {
    local shot=$1
    shift
    harness_wait 5 no_menu || harness_fail "a menu is still open before $shot"
    xdotool mousemove "$ix" "$iy" click 3
    harness_wait 5 menu_window || harness_fail "a right click on the icon opened no menu ($shot)"
    sleep 0.4
    harness_shot "tray_menu_${desktop}_$shot" >/dev/null
    xdotool key "$@" Return
}

if [[ $live == live ]]; then
    set_tray_menu false live_off_at_start
    set_tray_menu true
fi

# The first line, as the panel is given it.
if [[ $desktop == xfce ]]; then
    layout=$(dbus-send --session --print-reply --dest="${item%%/*}" "$(item_menu)" com.canonical.dbusmenu.GetLayout \
        int32:0 int32:-1 array:string:)
    first=$(grep -A1 'string "label"' <<<"$layout" | sed -n 's/.*variant *string "\(.*\)"/\1/p' | head -1)
    harness_log "menu's first label: $first"
    for time in $(harness_times_at $((started + 3600000))); do [[ $first == "下次休息 $time" ]] && ok=1; done
    [[ -n ${ok:-} ]] || harness_fail "the menu's first line is $first, not the next break: $layout"
fi
# The tip as the panel is given it (the item's ToolTip), on Xfce: the three
# lines, then the next break. tip_ends_with LINE AT WHAT: its last line is
# LINE and the time of day at AT.
tip_of_item() {
    dbus-send --session --print-reply --dest="${item%%/*}" "/${item#*/}" org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierItem string:ToolTip
}
tip_ends_with() {
    local tip time
    tip=$(tip_of_item)
    for time in $(harness_times_at "$2"); do grep -qF "Pauzio在这里了 ^_^
$1 $time\"" <<<"$tip" && return 0; done
    harness_fail "after $3, the tray tip is not the three lines and '$1 $(harness_times_at "$2" | head -1)': $tip"
}
if [[ $desktop == xfce ]]; then
    tip_ends_with 下次休息 $((started + 3600000)) "the start"
    harness_log "tray tip: $(tip_of_item | grep -A3 'string "PauzioV0.1' | tr '\n' '|')"
fi
# The tip under the pointer, drawn by the panel or by the program itself:
# looked at in the screenshot.
xdotool mousemove "$ix" "$iy"
sleep 1.5
harness_shot "tray_menu_${desktop}_tip" >/dev/null
xdotool mousemove 960 540

# 立即休息: the first line can't be chosen, Down goes to it.
choose open Down
harness_wait 5 break_window || harness_fail "立即休息 opened no break"
opened=$(harness_now_ms)
((opened - started < 60000)) || harness_fail "the break came $((opened - started)) ms after the start, not at once"
rest=$(break_window)
sleep 1.2
harness_shot "tray_menu_${desktop}_break_now" >/dev/null
harness_escape_rest "$rest"
gone() { ! break_window >/dev/null; }
harness_wait 5 gone || harness_fail "Escape did not end the break"
status_is "下次休息" $((started + 3600000)) "the break now"

choose postpone Down Down
sleep 0.5
status_is "下次休息" $((started + 3900000)) "推迟5分钟" "（已推迟）"
[[ $desktop == xfce ]] && tip_ends_with 推迟到 $((started + 3900000)) "推迟5分钟"
choose skip Down Down Down
sleep 0.5
status_is "下次休息" $((started + 7200000)) "跳过下次休息"
choose pause Down Down Down Down
sleep 0.5
status_is "暂停至" $(($(harness_now_ms) + 1800000)) "暂停 30 分钟"
if [[ $live == live ]]; then
    set_tray_menu false live_off
    set_tray_menu true
fi
# 退出, the last line: Up from the top goes there.
choose quit Up
harness_wait 5 harness_ended "$APP_PID" || harness_fail "退出 did not end the program"
echo "tray_menu_e2e $desktop${live:+ $live}: passed"
