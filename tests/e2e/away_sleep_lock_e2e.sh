# away_minutes with the desktop's signals, the threshold shortened to 2 s
# and the hour to 8 s, while the mouse keeps moving (the idle counter never
# reaches the threshold):
#   away_sleep_lock_e2e.sh sleep: logind (a stand-in on a private bus given
#     as the system bus) says the machine sleeps from 3 s to 6 s;
#   away_sleep_lock_e2e.sh sleep-gone: the same logind says the machine
#     sleeps at 3 s and never that it woke: it leaves the bus at 6 s;
#   away_sleep_lock_e2e.sh lock: the session's screensaver (a stand-in that
#     owns its names, restarted once after the program has started, so the
#     program must follow the names to their new owner) says the screen is
#     locked from 3 s to 6 s;
#   away_sleep_lock_e2e.sh lock-forged: another client, owning no
#     screensaver name, sends the same signals on every screensaver object,
#     to the whole bus and addressed to the program, while the stand-in
#     owns the names: they change nothing, and the break comes at 8 s;
#   away_sleep_lock_e2e.sh wayland-idle: on a Wayland session (as the
#     program sees it), where the X server's idle counter is not used,
#     GNOME's idle monitor (a stand-in) says nobody is there from 3 s to 6 s.
# Otherwise the break due at 8 s does not come; the next comes at 14 s, a
# whole hour after the return.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
mode=${1:-sleep}

harness_dbus_python
work=$(mktemp -d)
harness_settings "$work/config" away_minutes=1
harness_private_bus
cleanup() { harness_stop; harness_stop_bus; rm -rf "$work"; }
trap cleanup EXIT
# The private bus serves as the system bus too.
export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
harness_start 1920x1080

if [[ $mode == sleep* ]]; then
    "$py" "$here/fixtures/fake_logind.py" >"$work/logind.log" 2>&1 &
    logind_pid=$!
    HARNESS_PIDS+=($logind_pid)
    harness_wait 10 harness_bus_name_owned system org.freedesktop.login1 || harness_fail "the stand-in logind did not start: $(cat "$work/logind.log")"
    away() {
        if [[ $mode == sleep-gone && $1 == false ]]; then
            kill "$logind_pid" && wait "$logind_pid" 2>/dev/null
            return 0
        fi
        dbus-send --system --print-reply --dest=org.freedesktop.login1 /org/freedesktop/login1 \
            org.pauzio.Test.Sleep "boolean:$1" >/dev/null
    }
elif [[ $mode == lock* ]]; then
    savers=(org.freedesktop.ScreenSaver org.gnome.ScreenSaver org.xfce.ScreenSaver)
    start_saver() {
        "$py" "$here/fixtures/fake_screensaver.py" serve "${savers[@]}" >>"$work/saver.log" 2>&1 &
        saver_pid=$!
        HARNESS_PIDS+=($saver_pid)
        harness_wait 10 harness_bus_name_owned session org.xfce.ScreenSaver ||
            harness_fail "the stand-in screensaver did not start: $(cat "$work/saver.log")"
    }
    start_saver
    if [[ $mode == lock ]]; then
        away() { dbus-send --session --print-reply --dest=org.freedesktop.ScreenSaver /org/pauzio/Test \
            org.pauzio.Test.Lock "boolean:$1" >/dev/null; }
    else
        away() { "$py" "$here/fixtures/fake_screensaver.py" forge "$APP_PID" "$1"; }
    fi
else
    "$py" "$here/fixtures/fake_idle_monitor.py" >"$work/monitor.log" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 harness_bus_name_owned session org.gnome.Mutter.IdleMonitor || harness_fail "the stand-in idle monitor did not start: $(cat "$work/monitor.log")"
    away() { dbus-send --session --print-reply --dest=org.gnome.Mutter.IdleMonitor /org/gnome/Mutter/IdleMonitor/Core \
        org.pauzio.Test.Idle "boolean:$1" >/dev/null; }
    # Only the variable matters: the program still draws through X11.
    export WAYLAND_DISPLAY=pauzio-no-compositor
fi

hour=8000
XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour PAUZIO_E2E_AWAY_MS=2000 HARNESS_APP_LOG=$work/app.log \
    harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.3
harness_click_client "$main" 100 24
clicked=$(harness_now_ms)
if [[ $mode == lock ]]; then
    # A new owner with a new unique name: what the program asked the bus at
    # its start no longer holds.
    kill "$saver_pid"
    saver_gone() { ! harness_bus_name_owned session org.freedesktop.ScreenSaver; }
    harness_wait 10 saver_gone || harness_fail "the stand-in screensaver did not end"
    start_saver
fi
since() { echo $(($(harness_now_ms) - clicked)); }
there() { xdotool mousemove $((300 + RANDOM % 50)) 300; }

state=before
while (($(since) < 20000)); do
    there
    if [[ $state == before ]] && (($(since) >= 3000)); then away true || harness_fail "cannot send"; state=away; fi
    if [[ $state == away ]] && (($(since) >= 6000)); then away false || harness_fail "cannot send"; state=back; back=$(since); fi
    if harness_other_window "$main" >/dev/null; then opened=$(since); break; fi
    sleep 0.1
done
[[ -n "${opened:-}" ]] || harness_fail "no break within 20 s; $(cat "$work/app.log")"
harness_log "$mode: back at ${back:-(not yet)} ms, break at $opened ms"
if [[ $mode == lock-forged ]]; then
    ((opened > hour - 1000 && opened < hour + 1500)) ||
        harness_fail "$mode: the break opened $opened ms after the click: expected it an hour after the click"
else
    ((opened - back > hour - 1000 && opened - back < hour + 1500)) ||
        harness_fail "$mode: the break opened $opened ms after the click, back at $back: expected a whole hour after the return"
fi
kill "$APP_PID"
echo "e2e_away_$mode: passed"
