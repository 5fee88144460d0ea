# away_minutes with the X server's own idle counter (X Sync IDLETIME), the
# threshold shortened to 2 s and the hour to 8 s: away_idle_e2e.sh [CASE].
#   after-skipped-tick (the default)  nobody touches anything after the click
#       on 开始, so the break due at 8 s finds nobody and does not open; a
#       mouse move at 10 s is the return;
#   before-tick  the same, back at 15.5 s: half a second before the tick at
#       16 s, whose break is already built ahead; that tick opens nothing;
#   during-break  the mouse moves until 7 s, so the break at 8 s opens with
#       nobody there; the idle time crosses the threshold during it, the
#       mouse moves at 10 s (the return, with the break still up) and
#       Escape ends the break.
# In each case the next break comes a whole hour after the return, and from
# the return on the mouse keeps moving: the person is there.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

case=${1:-after-skipped-tick}
# case | input until (ms after the click) | back at | a break up at the return
cases=(
    "after-skipped-tick | 0    | 10000 | no"
    "before-tick        | 0    | 15500 | no"
    "during-break       | 7000 | 10000 | yes"
)
row=$(harness_table_row "$case" "${cases[@]}") || harness_fail "no case $case"
IFS='|' read -r _ input_until back_at break_up <<<"$row"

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
since() { echo $(($(harness_now_ms) - clicked)); }
# Somewhere the pointer is not yet: a move to where it already is is no
# input at all to the X server.
there() { xdotool mousemove $((300 + RANDOM % 50)) 300; }

# Until the return: a break opens only where the person left less than the
# threshold before it was due.
rest=
while (($(since) < back_at)); do
    (($(since) < input_until)) && there
    if [[ -z "$rest" ]] && rest=$(harness_other_window "$main"); then
        [[ $break_up == yes ]] || harness_fail "a break opened $(since) ms after the click, with nobody there"
        harness_log "a break opened $(since) ms after the click, the person gone since $input_until ms"
    fi
    sleep 0.05
done
xdotool mousemove 600 600
back=$(harness_now_ms)
harness_log "back at $((back - clicked)) ms after the click"
if [[ $break_up == yes ]]; then
    [[ -n "$rest" ]] || harness_fail "no break at $hour ms: it was due with the person gone for less than the threshold"
    # Escape as the person types it, the mouse moving on meanwhile: a wait
    # of two seconds without input would be time away again.
    there
    harness_focus_is "$rest" || harness_fail "the break has no keyboard: $(xdotool getwindowfocus)"
    xdotool key Escape
    gone_while_there() {
        there
        harness_gone "$rest"
    }
    harness_wait 3 gone_while_there || harness_fail "Escape did not end the break"
fi
harness_break_about there "$main" "$back" "$hour" 1500 "the return"
kill "$APP_PID"
echo "e2e_away_idle $case: passed"
