# notice_seconds=5 with a quick hour of 12 s, on a private session bus.
#   notice_e2e.sh service: a stand-in notification service
#     (fixtures/notification_service.py) gets the notice 5 s before the
#     break, "5秒后开始休息", and its withdrawal when the break opens.
#   notice_e2e.sh none: no service answers; the break comes all the same.
#   notice_e2e.sh hidden: a start in the tray with no tray at all says that
#     it runs; a click on that notice brings the main window.
#   notice_e2e.sh skip: a service with buttons shows 推迟5分钟 and 跳过; a
#     click on 跳过 leaves this hour's break out, the next comes on the grid.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
mode=${1:-service}

harness_dbus_python
work=$(mktemp -d)
harness_settings "$work/config" notice_seconds=5
harness_private_bus
cleanup() { harness_stop; harness_stop_bus; rm -rf "$work"; }
trap cleanup EXIT
[[ $mode == hidden ]] && export PAUZIO_TRAY=none
harness_start 1920x1080

log=$work/notices
: >"$log"
if [[ $mode != none ]]; then
    click=()
    [[ $mode == skip ]] && click=(skip)
    [[ $mode == hidden ]] && click=(default)
    "$py" "$here/fixtures/notification_service.py" "$log" "${click[@]}" >"$work/service.log" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 harness_bus_name_owned session org.freedesktop.Notifications || harness_fail "the notification service did not start: $(cat "$work/service.log")"
else
    # Sees the program ask all the same, and the bus answer that nobody is there.
    dbus-monitor --session "interface='org.freedesktop.Notifications'" "type='error'" >"$work/monitor.log" 2>&1 &
    HARNESS_PIDS+=($!)
fi

hour=12000
if [[ $mode == hidden ]]; then
    XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E" --start --hidden
    announced() { grep -q "Pauzio在这里了" "$log"; }
    harness_wait 5 announced || harness_fail "a hidden start with no tray said nothing: $(cat "$log")"
    grep -q "下次休息 [0-9][0-9]:[0-9][0-9]" "$log" || harness_fail "the notice has no next break: $(cat "$log")"
    harness_wait 5 harness_has_window "$MAIN_TITLE" || harness_fail "a click on the notice did not bring the window: $(cat "$log")"
    harness_log "$(cat "$log")"
    kill "$APP_PID"
    echo "notice_e2e hidden: passed"
    exit 0
fi
XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.3
harness_click_client "$main" 100 24
clicked=$(harness_now_ms)
if [[ $mode == skip ]]; then
    sleep $(((hour + 1500) / 1000)).$(((hour + 1500) % 1000 / 100))
    harness_other_window "$main" >/dev/null && harness_fail "a break opened after 跳过: $(cat "$log")"
    grep -q "actions postpone=推迟5分钟,skip=跳过" "$log" || harness_fail "the notice had no buttons: $(cat "$log")"
    grep -q "clicked 1 skip" "$log" || harness_fail "no click: $(cat "$log")"
    harness_wait 20 harness_other_window "$main" || harness_fail "no break in the next hour after 跳过"
    opened=$(harness_now_ms)
    ((opened - clicked > 2 * hour - 1000 && opened - clicked < 2 * hour + 2000)) ||
        harness_fail "the break after 跳过 opened $((opened - clicked)) ms after the click, expected $((2 * hour))"
    kill "$APP_PID"
    echo "notice_e2e skip: passed"
    exit 0
fi
harness_wait 20 harness_other_window "$main" || harness_fail "no break after the hour"
opened=$(harness_now_ms)
harness_log "break opened $((opened - clicked)) ms after the click"
((opened - clicked > hour - 1000 && opened - clicked < hour + 2000)) ||
    harness_fail "the break opened $((opened - clicked)) ms after the click, expected about $hour: the hour moved"

if [[ $mode == none ]]; then
    grep -q 'member=Notify' "$work/monitor.log" || harness_fail "the program did not ask for a notice: $(cat "$work/monitor.log")"
    grep -q 'ServiceUnknown\|NameHasNoOwner' "$work/monitor.log" || harness_fail "the bus did not refuse: $(cat "$work/monitor.log")"
    kill -0 "$APP_PID" || harness_fail "the program ended"
    grep -qi "error\|crash" "$work/app.log" && harness_fail "the program complained: $(cat "$work/app.log")"
    kill "$APP_PID"
    echo "notice_e2e none: passed"
    exit 0
fi

withdrawn() { grep -q " close " "$log"; }
harness_wait 3 withdrawn || harness_fail "the notice was not withdrawn when the break opened: $(cat "$log")"
harness_log "$(cat "$log")"
read -r notified kind id replaces text <<<"$(grep ' notify ' "$log" | head -1)"
[[ $kind == notify ]] || harness_fail "no notice: $(cat "$log")"
((notified - clicked > hour - 5000 - 1000 && notified - clicked < hour - 5000 + 1000)) ||
    harness_fail "the notice came $((notified - clicked)) ms after the click, expected $((hour - 5000))"
[[ "$text" == "PauzioV0.1|5秒后开始休息|5000" ]] || harness_fail "the notice reads '$text'"
read -r closed _ closed_id <<<"$(grep ' close ' "$log" | head -1)"
[[ $closed_id == "$id" ]] || harness_fail "closed notice $closed_id, shown $id"
((closed - opened > -1000 && closed - opened < 1000)) ||
    harness_fail "withdrawn $((closed - opened)) ms from the break's opening"
(($(grep -c ' notify ' "$log") == 1)) || harness_fail "more than one notice for one break: $(cat "$log")"
kill "$APP_PID"
echo "notice_e2e service: passed"
