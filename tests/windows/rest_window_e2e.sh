# The Windows executable's rest window under Wine, with an hour of
# PAUZIO_E2E_HOUR_MS: it opens over another Windows program that was
# active, covers the screen, stays above it, is the active window at once
# (Escape closes it without a click first), and shows the countdown from
# its first second on.
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"
check() { harness_python "$WINE_DIR/../e2e/shot_check.py" "$@"; }
export PAUZIO_E2E_HOUR_MS=6000

wine_desktop_start 1366x768
wine_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_click_start "$main"
clicked=$(harness_now_ms)

# Another Windows program, active when the break comes.
wine notepad >/dev/null 2>&1 &
HARNESS_PIDS+=($!)
notepad_up() { [[ -n "$(wine_windows_of notepad.exe)" ]]; }
harness_wait 20 notepad_up || harness_fail "notepad did not show"
other=$(wine_windows_of notepad.exe | head -1)
harness_activate "$other"
harness_wait 5 harness_active_is "$other" || harness_fail "could not activate notepad"

harness_wait 20 harness_other_window "$main" || harness_fail "no rest window after the hour"
rest=$(harness_other_window "$main")
harness_log "rest window $rest after $(($(harness_now_ms) - clicked)) ms"
harness_wait 3 harness_covers "$rest" "1366 768" || harness_fail "rest window at $(harness_geometry "$rest")"
harness_wait 3 harness_server_above "$rest" "$other" ||
    harness_fail "the rest window is not above notepad: $(harness_server_stacking | tr '\n' ' ')"
harness_wait 3 harness_active_is "$rest" || harness_fail "the rest window is not the active window"

sleep 1.3
first=$(harness_shot rest_window)
check label "$first" || harness_fail "the rest window does not show its label and countdown: $first"
sleep 1.1
second=$(harness_shot rest_window_later)
check countdown "$first" "$second" || harness_fail "the countdown does not count: $first $second"

# Escape at once, with no click to make it active.
xdotool key Escape
harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not close the rest window"
harness_log "rest window above another program, active, counting, closed by Escape under Wine"
