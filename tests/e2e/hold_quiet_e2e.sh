# hold_while_fullscreen=true under the desktop's do-not-disturb: a break
# that falls due while it is on waits, the notice says so (演示结束后开始休息),
# and the break opens within a second of its end.
#   hold_quiet_e2e.sh inhibited: openbox and a stand-in notification server
#     with KDE Plasma's Inhibited property, turned true, then false.
#   hold_quiet_e2e.sh server-gone: the same server, inhibited, ends: a
#     missing server is not on.
#   hold_quiet_e2e.sh gnome: a stand-in server that names itself
#     gnome-shell, dconf's service, and `gsettings set
#     org.gnome.desktop.notifications show-banners` false, then true.
#   hold_quiet_e2e.sh xfce: Xfce with xfce4-notifyd, and `xfconf-query -c
#     xfce4-notifyd -p /do-not-disturb` true, then false.
#   hold_quiet_e2e.sh gnome-shell: GNOME Shell on X11 as the notification
#     server, and show-banners as in gnome.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
mode=${1:-inhibited}

harness_dbus_python
work=$(mktemp -d)
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
cleanup() {
    [[ $mode == xfce || $mode == gnome-shell ]] && harness_stop_desktop
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
if [[ $mode == xfce ]]; then
    harness_start_desktop xfce
elif [[ $mode == gnome-shell ]]; then
    harness_start_desktop gnome-shell-x11
else
    # dconf keeps its database under XDG_CONFIG_HOME and tells its readers
    # of a write under XDG_RUNTIME_DIR: both the test's own.
    export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
    harness_private_bus
    export PAUZIO_TRAY=none
    harness_start 1920x1080
fi
# The desktop's own, which dconf reads too.
config=$XDG_CONFIG_HOME
harness_settings "$config" hold_while_fullscreen=true notice_seconds=5

# Every notice the program asks for, whoever shows it.
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/monitor.log" 2>&1 &
HARNESS_PIDS+=($!)
server=()
case "$mode" in
inhibited | server-gone) server=(--inhibited) ;;
gnome) server=(--name gnome-shell) ;;
esac
if [[ $mode == xfce ]]; then
    notifyd=$(dpkg -L xfce4-notifyd | grep '/xfce4-notifyd$' | head -1)
    [[ -x $notifyd ]] || harness_fail "no xfce4-notifyd"
    "$notifyd" >"$work/service.log" 2>&1 &
    HARNESS_PIDS+=($!)
elif [[ $mode != gnome-shell ]]; then
    "$py" "$here/fixtures/notification_service.py" "${server[@]}" "$work/notices" >"$work/service.log" 2>&1 &
    server_pid=$!
    HARNESS_PIDS+=($!)
fi
harness_wait 10 harness_bus_name_owned session org.freedesktop.Notifications ||
    harness_fail "no notification server: $(cat "$work/service.log" 2>/dev/null)"
if [[ $mode == gnome* ]] && ! harness_bus_name_owned session ca.desrt.dconf; then
    /usr/libexec/dconf-service >"$work/dconf.log" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 harness_bus_name_owned session ca.desrt.dconf || harness_fail "dconf-service did not start"
fi

quiet() {
    case "$mode" in
    inhibited | server-gone)
        dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
            io.github.pauzio.Test.SetInhibited "boolean:$1" >/dev/null
        ;;
    gnome | gnome-shell)
        local banners=true
        [[ $1 == true ]] && banners=false
        gsettings set org.gnome.desktop.notifications show-banners "$banners"
        ;;
    xfce) xfconf-query -c xfce4-notifyd -p /do-not-disturb --create -t bool -s "$1" ;;
    esac || harness_fail "could not turn do-not-disturb $1"
}
quiet true
[[ $mode == gnome* ]] && harness_log "show-banners: $(gsettings get org.gnome.desktop.notifications show-banners)"

hour=12000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.3
harness_click_start "$main"
clicked=$(harness_now_ms)

# Past the hour: the break waits, and the notice says so.
sleep $(((hour + 2000 - ($(harness_now_ms) - clicked)) / 1000)).5
harness_other_window "$main" >/dev/null && harness_fail "the break opened under do-not-disturb"
grep -q '演示结束后开始休息' "$work/monitor.log" ||
    harness_fail "the notice did not say the break waits: $(grep -A3 'member=Notify' "$work/monitor.log" | tr '\n' ' ')"
harness_shot "hold_quiet_${mode}_held" >/dev/null
if [[ $mode == server-gone ]]; then kill "$server_pid"; else quiet false; fi
left=$(harness_now_ms)
harness_held_break_opens "$main" "$left" "hold_quiet_${mode}_released" "do-not-disturb ended"
kill -0 "$APP_PID" || harness_fail "the program ended"
echo "hold_quiet_e2e $mode: passed"
