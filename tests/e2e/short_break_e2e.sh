# Short breaks on a real desktop: short_break_e2e.sh DESKTOP. With
# short_interval_minutes=20 on a quick hour of 60 s (a minute of 1 s) and
# short_seconds=10, a short break comes at 20 s and at 40 s after the Start
# click, a small window centred on the screen, above the other program's
# window, while the keyboard stays in that program (typed keys reach it);
# the first goes by itself after its seconds, the second, clicked, has the
# keyboard and goes with Escape. At 60 s the long break comes alone:
# no short window beside it. Screenshots of both.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?short_break_e2e.sh DESKTOP}
harness_start_desktop "$desktop" 1920x1080
harness_settings "$XDG_CONFIG_HOME" short_interval_minutes=20 short_seconds=10
keys_log=$(mktemp)
trap 'harness_stop; rm -f "$keys_log"' EXIT

PAUZIO_E2E_HOUR_MS=60000 PAUZIO_E2E_SHORT_MINUTE_MS=1000 harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_wait_frame "$main"
sleep 0.3
harness_click_start "$main"
started=$(harness_now_ms)
# The person types in another program, over the middle of the screen.
harness_other_program_active 560 340 800 400 "$keys_log"

place="770 480 380 120"
short_at() { harness_app_window_at "$place" "$main"; }
# The program's shown windows and where they are, for a failure's line.
app_windows() {
    local id
    for id in $(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null); do
        echo "$id at $(harness_geometry "$id");"
    done
}
shot() { harness_shot "short_break_${desktop}_$1"; }
for n in 1 2; do
    harness_wait 25 short_at || harness_fail "no short break window at $place ($n): $(app_windows)"
    came=$(($(harness_now_ms) - started))
    harness_log "short break $n on the screen $came ms after Start (due at $((n * 20000)))"
    ((came > n * 20000 - 1500 && came < n * 20000 + 1500)) || harness_fail "short break $n at $came ms, not on the grid"
    window=$(short_at)
    harness_server_above "$window" "$HARNESS_OTHER" || harness_fail "the short break is below the other program"
    before=$(grep -c '^key ' "$keys_log")
    xdotool type --delay 50 abc
    sleep 0.3
    after=$(grep -c '^key ' "$keys_log")
    ((after - before == 3)) || harness_fail "the other program got $((after - before)) of 3 keys during the short break"
    harness_focus_is "$HARNESS_OTHER" || harness_fail "the keyboard left the other program: $(xdotool getwindowfocus)"
    harness_is_viewable "$window" || harness_fail "the short break went while the person typed"
    shot "$n" >/dev/null
    if ((n == 2)); then
        # Clicked, it has the keyboard, and Escape ends it.
        harness_click_client "$window" 40 60
        harness_wait 3 harness_focus_in "$window" || harness_fail "the clicked short break has no keyboard"
        xdotool key Escape
        harness_wait 2 harness_gone "$window" || harness_fail "Escape did not end the clicked short break"
        continue
    fi
    harness_wait 12 harness_gone "$window" || harness_fail "short break $n did not end by itself"
    lasted=$(($(harness_now_ms) - started - came))
    harness_log "short break $n lasted $lasted ms"
    ((lasted > 8000)) || harness_fail "short break $n lasted $lasted ms, not its 10 s"
done

# The long break, alone.
harness_wait 25 harness_other_window "$main" || harness_fail "no long break"
rest=$(harness_app_window_at "0 0 1920 1080" "$main") ||
    harness_wait 5 harness_app_window_at "0 0 1920 1080" "$main" >/dev/null || harness_fail "the long break is not full screen"
rest=$(harness_app_window_at "0 0 1920 1080" "$main")
came=$(($(harness_now_ms) - started))
harness_log "long break $came ms after Start"
sleep 2
short_at >/dev/null && harness_fail "a short break is up beside the long one"
shot long >/dev/null
harness_escape_rest "$rest"
wmctrl -i -c "$main"
harness_expect_exit 0 10
