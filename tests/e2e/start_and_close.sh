# The program starts with its window titled "PauzioV0.1" at 219 x 149 outer,
# centred, and ends with 0 when the window manager closes it.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

harness_start 1920x1080
harness_run_app "$PAUZIO"
harness_wait 10 harness_has_window PauzioV0.1 || harness_fail "no window titled PauzioV0.1"
window=$(harness_window PauzioV0.1)
# Outer rectangle: the client plus the frame extents the window manager drew.
harness_wait 5 bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ' = '" || harness_fail "no frame extents"
read -r x y w h <<<"$(harness_geometry "$window")"
read -r l r t b <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
outer="$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
[[ "$outer" == "850 465 219 149" ]] || harness_fail "outer rectangle $outer, expected 850 465 219 149"
harness_shot start_and_close >/dev/null
# Close through the window manager (WM_DELETE_WINDOW), as the close button does.
wmctrl -c PauzioV0.1 || harness_fail "wmctrl could not close the window"
harness_expect_exit 0 10
echo "e2e_start_and_close: passed"
