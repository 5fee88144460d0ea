# away_minutes with the X server's own idle counter (X Sync IDLETIME), the
# threshold shortened to 2 s and the hour to 8 s: nobody touches anything
# after the click on 开始, so the break due at 8 s finds nobody and does not
# open; a mouse move at 10 s is the return, and the next break comes a whole
# hour after it, at 18 s. From the return on the mouse keeps moving: the
# person is there.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

config=$(mktemp -d)
harness_settings "$config" away_minutes=1
trap 'harness_stop; rm -rf "$config"' EXIT
harness_start 1920x1080
[[ "$(xdpyinfo -queryExtensions)" == *SYNC* ]] || harness_fail "the X server has no SYNC extension"

hour=8000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour PAUZIO_E2E_AWAY_MS=2000 harness_run_app "$PAUZIO_E2E"
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no main window"
main=$(harness_window PauzioV0.1)
harness_wait 5 bash -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ' = '" || harness_fail "no frame extents"
sleep 0.3
harness_click_client "$main" 100 24
clicked=$(harness_now_ms)

# Until the return at 10 s no break opens: nobody is there.
while (($(harness_now_ms) - clicked < 10000)); do
    harness_other_window "$main" >/dev/null &&
        harness_fail "a break opened $(($(harness_now_ms) - clicked)) ms after the click, with nobody there"
    sleep 0.2
done
xdotool mousemove 300 300
back=$(harness_now_ms)
there() {
    xdotool mousemove $((300 + RANDOM % 50)) 300
    harness_other_window "$main"
}
harness_wait 15 there || harness_fail "no break after the return"
opened=$(harness_now_ms)
harness_log "break opened $((opened - back)) ms after the return"
((opened - back > hour - 1000 && opened - back < hour + 1500)) ||
    harness_fail "the break opened $((opened - back)) ms after the return, expected about $hour"
kill "$APP_PID"
echo "e2e_away_idle: passed"
