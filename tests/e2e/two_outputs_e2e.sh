# Two real outputs side by side, as a Wayland compositor gives them to its
# XWayland (two RandR outputs, the left one primary): two_outputs_e2e.sh
# DESKTOP CASE.
#   primary      the main window comes up centred on the primary output and a
#                break covers exactly that output; the other one stays
#                uncovered, a window there in sight; Escape ends the break;
#   all-screens  with all_screens=true a break covers the other output too,
#                with the chart, above a window there; Escape ends the break
#                and the cover with it.
# Each case ends with Escape in the main window and exit code 0. Screenshots:
# KWin's whole workspace over D-Bus; under mutter the root cannot be read,
# so only the break's and the cover's own pictures are.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?two_outputs_e2e.sh DESKTOP CASE} case=${2:?two_outputs_e2e.sh DESKTOP CASE}
# desktop | shot: workspace (the whole of both outputs) or window (one
# window's own picture)
desktops=(
    "kwin-wayland   | workspace"
    "mutter-wayland | window"
)
row=$(harness_table_row "$desktop" "${desktops[@]}") || harness_fail "no desktop $desktop in the table"
IFS='|' read -r _ shot <<<"$row"
case $case in
primary) settings=() ;;
all-screens) settings=(all_screens=true) ;;
*) harness_fail "no case $case" ;;
esac

harness_start_desktop "$desktop" 1920x1080 two-monitors
((${#settings[@]})) && harness_settings "$XDG_CONFIG_HOME" "${settings[@]}"

# The outputs as XWayland shows them: "x y w h" of the primary one and of
# the other.
monitors=$(xrandr --listmonitors)
harness_log "$desktop: $(tr '\n' ';' <<<"$monitors")"
monitor_rect() { sed -n "s/^ *[0-9]*: +$1[A-Z0-9-]* \([0-9]*\)\/[-0-9]*x\([0-9]*\)\/[-0-9]*+\([0-9]*\)+\([0-9]*\) .*/\3 \4 \1 \2/p" <<<"$monitors"; }
primary=$(monitor_rect '\*')
other=$(monitor_rect '[^*]')
[[ "$(head -1 <<<"$monitors")" == "Monitors: 2" && -n "$primary" && -n "$other" ]] ||
    harness_fail "$desktop does not show two outputs: $monitors"
[[ "$primary" == "0 0 1920 1080" && "$other" == "1920 0 1920 1080" ]] ||
    harness_fail "$desktop: outputs at $primary (primary) and $other, expected 0 0 and 1920 0, each 1920x1080"
read -r other_x _ <<<"$other"

# An ordinary window on the other output.
xmessage -geometry 600x300+$((other_x + 400))+300 -bg white -name pauzio-other "a window on the other output" &
HARNESS_PIDS+=($!)
harness_wait 5 bash -c "xdotool search --onlyvisible --classname '^pauzio-other\$'" || harness_fail "xmessage did not show"
neighbour=$(xdotool search --onlyvisible --classname '^pauzio-other$' | head -1)

hour=8000
PAUZIO_E2E_HOUR_MS=$hour harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
harness_wait_frame "$main"
sleep 0.5
outer=$(harness_outer "$main")
expected=$(harness_centred_main "$primary")
[[ "$outer" == "$expected" ]] || harness_fail "$desktop: main window at $outer, expected centred on the primary output: $expected"

# The program's shown window at exactly this rectangle.
window_at() { harness_app_window_at "$1" "$main"; }
harness_click_start "$main"
harness_wait 15 window_at "$primary" || harness_fail "$desktop: no rest window over the primary output ($primary)"
appeared=$(harness_now_ms)
rest=$(window_at "$primary")
harness_log "$desktop: rest window $rest, $(harness_net_wm_state "$rest")"
harness_wait 3 harness_focus_is "$rest" || harness_fail "$desktop: the break has no keyboard: $(xdotool getwindowfocus)"
harness_server_above "$rest" "$main" || harness_fail "$desktop: the main window is above the break"

# A screenshot of both outputs, or of one window: shot_of NAME [WINDOW].
shot_of() {
    local file=${PAUZIO_SHOTS:-${TMPDIR:-/tmp}}/two_outputs_${desktop}_${case}_$1.png
    mkdir -p "$(dirname "$file")"
    if [[ -n "${2:-}" ]]; then
        import -window "$2" "$file" || return 1
    else
        harness_desktop_shot "$file" || return 1
    fi
    echo "$file"
}
brightness() { convert "$1" -crop "$2" -format "%[fx:mean]" info:; }
# Whether a comparison of the numbers above holds.
holds() { python3 -c "import sys; sys.exit(0 if $1 else 1)"; }
# The label box centred on the primary output in a picture.
label_centred() {
    harness_python "$HARNESS_DIR/fixtures/label_box.py" "$1" $(((1920 - LABEL_W) / 2)) $(((1080 - LABEL_H) / 2)) \
        "$LABEL_W" "$LABEL_H"
}
# Output rectangles as ImageMagick's crop geometry.
crop() { read -r x y w h <<<"$1" && echo "${w}x${h}+${x}+${y}"; }
# "primary other": the mean brightness of each output in a screenshot.
outputs_brightness() { echo "$(brightness "$1" "$(crop "$primary")") $(brightness "$1" "$(crop "$other")")"; }

sleep 1
case $case in
primary)
    sleep 0.5
    [[ -z "$(window_at "$other")" ]] || harness_fail "$desktop: the program covers the other output"
    harness_is_viewable "$neighbour" || harness_fail "$desktop: the window on the other output is hidden"
    if [[ $shot == workspace ]]; then
        file=$(shot_of break) || harness_fail "$desktop: no screenshot"
        read -r covered free <<<"$(outputs_brightness "$file")"
        holds "$covered > 0.5 and $free < 0.2" ||
            harness_fail "$desktop: primary output brightness $covered (expected the chart), other $free (expected dark but for the window there)"
        # The window on the other output shows: white where it is.
        seen=$(brightness "$file" "500x200+$((other_x + 450))+350")
        holds "$seen > 0.8" ||
            harness_fail "$desktop: the window on the other output does not show ($seen)"
        label_centred "$file" || harness_fail "$desktop: the label is not centred on the primary output"
    else
        file=$(shot_of break "$rest") || harness_fail "$desktop: no picture of the break"
        label_centred "$file" || harness_fail "$desktop: the break's picture has no centred label"
    fi
    ;;
all-screens)
    harness_wait 5 window_at "$other" || harness_fail "$desktop: no cover over the other output ($other)"
    cover=$(window_at "$other")
    harness_log "$desktop: cover $cover, $(harness_net_wm_state "$cover")"
    harness_net_wm_state "$cover" | grep -q _NET_WM_STATE_SKIP_TASKBAR || harness_fail "$desktop: the cover has a taskbar button"
    harness_wait 3 harness_server_above "$cover" "$neighbour" ||
        harness_fail "$desktop: the window on the other output is above the cover: $(harness_server_stacking | tr '\n' ' ')"
    harness_focus_is "$rest" || harness_fail "$desktop: the cover took the keyboard from the break: $(xdotool getwindowfocus)"
    if [[ $shot == workspace ]]; then
        file=$(shot_of break) || harness_fail "$desktop: no screenshot"
        read -r left right <<<"$(outputs_brightness "$file")"
        holds "$left > 0.5 and $right > 0.5" ||
            harness_fail "$desktop: primary output brightness $left, other $right: expected the chart on both"
        diff=$(convert \( "$file" -crop "$(crop "$primary")" +repage \) \( "$file" -crop "$(crop "$other")" +repage \) \
            -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
    else
        rest_file=$(shot_of break "$rest") || harness_fail "$desktop: no picture of the break"
        file=$(shot_of cover "$cover") || harness_fail "$desktop: no picture of the cover"
        diff=$(convert "$rest_file" "$file" -compose difference -composite -colorspace gray -format "%[fx:mean]" info:)
    fi
    harness_log "$desktop: the two outputs differ by $diff"
    holds "$diff < 0.08" ||
        harness_fail "$desktop: the other output does not show the chart (difference $diff)"
    ;;
esac

# Escape ends the break just after an hour's tick, so that the next break
# cannot open while what follows is checked.
harness_sleep_to_phase "$appeared" "$hour" 100
harness_escape_rest "$rest"
gone() { ! window_at "$primary" && ! window_at "$other"; }
harness_wait 5 gone || harness_fail "$desktop: a cover or the rest window stayed after Escape"
if [[ $shot == workspace ]]; then
    # KWin's virtual outputs repaint only what changed: where a full-screen
    # window goes while another window stays on its output, its last picture
    # stays until the output is repainted (a plain X client's window does
    # the same). KWin is asked to repaint everything before the check.
    sleep 0.5
    file=$(shot_of after_unrepainted) || harness_fail "$desktop: no screenshot"
    harness_log "$desktop: the other output's brightness before a full repaint: $(brightness "$file" "$(crop "$other")")"
    harness_desktop_repaint
    file=$(shot_of after) || harness_fail "$desktop: no screenshot"
    free=$(brightness "$file" "$(crop "$other")")
    holds "$free < 0.2" || harness_fail "$desktop: the other output is still covered ($free)"
fi
harness_wait 3 harness_focus_is "$main" || harness_activate "$main"
xdotool key Escape
harness_expect_exit 0 10
echo "two_outputs $desktop $case: passed"
