# A high-density screen: QT_SCALE_FACTOR=2 on a 3840 x 2160 screen. The rest
# window still covers every device pixel, and the label (LABEL_W x LABEL_H
# logical pixels, 688 x 160 device pixels at 2x) is centred on the screen; the main window's
# contents are at least twice their 1x size, and its button takes the click.
# desktops_hidpi.sh [FACTOR [WIDTHxHEIGHT]]
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

factor=${1:-2} size=${2:-3840x2160}
screen_w=${size%x*} screen_h=${size#*x}
export QT_SCALE_FACTOR=$factor QT_AUTO_SCREEN_SCALE_FACTOR=0 QT_ENABLE_HIGHDPI_SCALING=1
export PAUZIO_E2E_HOUR_MS=3000
harness_start "$size"
harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
read -r _ _ cw ch <<<"$(harness_geometry "$main")"
harness_log "main window client ${cw}x$ch at scale $factor, outer $(harness_outer "$main")"
# The contents are not cut: at 1x the client is 217 x 128 inside openbox's frame.
((cw >= 217 * factor && ch >= 128 * factor)) ||
    harness_fail "main window client ${cw}x$ch, smaller than $((217 * factor))x$((128 * factor))"

# Click the centre of "开始" in device pixels.
harness_click_client "$main" $(((START_X + START_W / 2) * factor)) $(((START_Y + START_H / 2) * factor))
harness_wait 15 harness_other_window "$main" || harness_fail "no rest window after a click on 开始"
rest=$(harness_other_window "$main")
harness_wait 3 harness_covers "$rest" "$screen_w $screen_h" ||
    harness_fail "rest window at $(harness_geometry "$rest"), expected 0 0 $screen_w $screen_h"
sleep 1.2
lw=$((LABEL_W * factor)) lh=$((LABEL_H * factor))
harness_label_at desktops_hidpi_rest $(((screen_w - lw) / 2)) $(((screen_h - lh) / 2)) "$lw" "$lh" ||
    harness_fail "the label is not a ${lw}x$lh box centred on the ${size} screen"
harness_end_with_breaks "$main" "$rest"
echo "desktops_hidpi $factor $size: passed"
