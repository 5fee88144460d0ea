# Two monitors side by side, the right one primary, made by splitting one
# output (xrandr --setmonitor): the main window is centred on the primary
# monitor and a break covers that monitor only, in front and with the
# keyboard; the other one stays uncovered. multi_monitor_e2e.sh [DESKTOP]
#   openbox   openbox alone, which sees both monitors: the break covers the
#             whole primary monitor;
#   kwin-x11  KWin with tint2, which sees one screen the size of both: its
#             full screen would span both and could not be told the primary
#             monitor, so the break is an always-on-top window over that
#             monitor, kept out of tint2's 30-px strip as KWin keeps every
#             window that is not full screen.
# Escape ends the break, then the program.
set -uo pipefail
source "$(dirname "$0")/harness.sh"

desktop=${1:-openbox}
# desktop | the break's rectangle: x,y,w,h
desktops=(
    "openbox  | 1920,0,1920,1080"
    "kwin-x11 | 1920,0,1920,1050"
)
row=$(harness_table_row "$desktop" "${desktops[@]}") || harness_fail "no desktop $desktop in the table"
IFS='|' read -r _ rest_rect <<<"$row"
rest_rect=${rest_rect//,/ }
read -r _ _ rest_w rest_h <<<"$rest_rect"

if [[ $desktop == openbox ]]; then
    harness_start 3840x1080
    harness_two_monitors
else
    harness_start_desktop "$desktop" 3840x1080 two-monitors
fi

hour=8000
PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E"
main=$(harness_wait_window "$MAIN_TITLE") || exit 1
harness_wait_frame "$main"
sleep 0.3
outer=$(harness_outer "$main")
expected=$(harness_centred_main "1920 0 1920 1080")
[[ "$outer" == "$expected" ]] || harness_fail "main window at $outer, expected centred on the primary monitor: $expected"

harness_click_start "$main"
rest_at() { harness_app_window_at "$1" "$main"; }
harness_wait 15 rest_at "$rest_rect" ||
    harness_fail "$desktop: no rest window over the primary monitor ($rest_rect): $(harness_desktop_log 2>/dev/null)"
appeared=$(harness_now_ms)
rest=$(rest_at "$rest_rect")
harness_log "$desktop: rest window $rest, $(harness_net_wm_state "$rest")"
harness_wait 3 harness_focus_is "$rest" || harness_fail "$desktop: the break has no keyboard: $(xdotool getwindowfocus)"
harness_server_above "$rest" "$main" || harness_fail "$desktop: the main window is above the break"
# It stays where it is: no window manager and program pulling it back and forth.
sleep 1.5
[[ "$(harness_geometry "$rest")" == "$rest_rect" ]] ||
    harness_fail "$desktop: the rest window moved to $(harness_geometry "$rest")"
shot=$(harness_shot "multi_monitor_${desktop}_break")
# The left monitor shows the bare root window (black, a panel's strip at
# most); the right one the chart, with the label in the middle of the
# monitor (the break is laid out for the whole monitor).
left=$(convert "$shot" -crop 1920x1080+0+0 -format "%[fx:mean]" info:)
right=$(convert "$shot" -crop "${rest_w}x${rest_h}+1920+0" -format "%[fx:mean]" info:)
python3 -c "import sys; sys.exit(0 if $left < 0.05 and $right > 0.5 else 1)" ||
    harness_fail "$desktop: left monitor brightness $left (expected dark), right $right (expected the chart)"
harness_python "$HARNESS_DIR/fixtures/label_box.py" "$shot" $((1920 + (rest_w - LABEL_W) / 2)) \
    $(((1080 - LABEL_H) / 2)) "$LABEL_W" "$LABEL_H" ||
    harness_fail "$desktop: the label is not centred on the primary monitor"

# Escape ends the break just after an hour's tick, so that the next break
# cannot open while what follows is checked.
harness_sleep_to_phase "$appeared" "$hour" 100
harness_escape_rest "$rest"
harness_wait 5 harness_gone "$rest" || harness_fail "$desktop: the rest window stayed after Escape"
harness_wait 3 harness_focus_is "$main" || harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "e2e_multi_monitor $desktop: passed"
