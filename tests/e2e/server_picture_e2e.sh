# Two 4K monitors side by side, the right one primary, with all_screens=true:
# during a break the X server holds the chart once, at its own size, not a
# stretched copy per screen (a 3840 x 2160 pixmap alone is 33 MB), and both
# the rest window and the cover show the chart stretched over their monitor
# with bilinear filtering, the rest window with its label.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

config=$(mktemp -d)
harness_settings "$config" all_screens=true
trap 'harness_stop; rm -rf "$config"' EXIT

# A python with both the X-Resource client and PIL.
share() {
    local py
    for py in python3 /usr/bin/python3; do
        if "$py" -c 'import PIL, Xlib.ext.res' 2>/dev/null; then "$py" "$here/fixtures/server_share.py" "$@"; return; fi
    done
    harness_fail "no python3 with PIL and Xlib (python3-pil, python3-xlib)"
}

harness_start 7680x2160
xrandr --setmonitor left 3840/1016x2160/572+0+0 screen >/dev/null || harness_fail "xrandr --setmonitor failed"
xrandr --setmonitor '*right' 3840/1016x2160/572+3840+0 none >/dev/null || harness_fail "xrandr --setmonitor failed"

XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=4000 harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
before=$(share pixmaps "$main")
harness_log "X server pixmaps of the program before the break: $before bytes"
harness_click_start "$main"

window_at() { harness_app_window_at "$1"; }
harness_wait 15 window_at "3840 0 3840 2160" || harness_fail "no rest window over the primary monitor"
harness_wait 5 window_at "0 0 3840 2160" || harness_fail "no cover over the left monitor"
rest=$(window_at "3840 0 3840 2160")
sleep 1.3

during=$(share pixmaps "$rest")
harness_log "X server pixmaps of the program during the break: $during bytes"
# The chart at its own size (580 x 684, 1.6 MB), the label and the main
# window's: far below one screen-sized copy.
bound=$((3840 * 2160 * 4 / 4))
((during < bound)) || harness_fail "the X server holds $during bytes of pixmaps for the program in a break" \
    "(a stretched copy of one 4K screen is $((3840 * 2160 * 4)))"

shot=$(harness_shot server_picture_break)
chart=$here/../../assets/rest_chart.jpg
share chart "$shot" "$chart" 3840 0 3840 2160 || harness_fail "the rest window does not show the stretched chart"
share chart "$shot" "$chart" 0 0 3840 2160 || harness_fail "the cover does not show the stretched chart"
primary=${shot%.png}_primary.png
convert "$shot" -crop 3840x2160+3840+0 +repage "$primary"
harness_python "$here/shot_check.py" label "$primary" || harness_fail "the rest window's label does not look right"
kill "$APP_PID"
echo "e2e_server_picture: passed"
