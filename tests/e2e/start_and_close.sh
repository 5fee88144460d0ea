# The program starts with its window titled "PauzioV0.1" at its outer size,
# centred, and ends with 0 when the window manager closes it.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

harness_start 1920x1080
harness_run_app "$PAUZIO"
window=$(harness_wait_window "$MAIN_TITLE") || exit 1
# Outer rectangle: the client plus the frame extents the window manager drew.
harness_wait_frame "$window"
outer=$(harness_outer "$window")
expected=$(harness_centred_main "0 0 1920 1080")
[[ "$outer" == "$expected" ]] || harness_fail "outer rectangle $outer, expected $expected"
harness_shot start_and_close >/dev/null
# Close through the window manager (WM_DELETE_WINDOW), as the close button does.
wmctrl -i -c "$window" || harness_fail "wmctrl could not close the window"
harness_expect_exit 0 10
echo "e2e_start_and_close: passed"
