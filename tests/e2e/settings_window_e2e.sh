# The settings window on a real desktop: settings_window_e2e.sh DESKTOP SIZE
# [SCALE] (QT_SCALE_FACTOR for the program: 2 for a scaled screen).
#   1. pauzio --settings shows "Pauzio 设置" alone (no main window), on the
#      screen whole, its WM_CLASS (and the main window's) the desktop
#      entry's StartupWMClass; keys
#      typed and Enter save into the person's file, its comment kept, and
#      the program ends with 0; Escape saves nothing; on a check box, Space
#      flips it and Enter saves and closes with the box as it was, under
#      the platform theme that the desktop's session names (GNOME's on
#      Xfce and GNOME Shell, where Enter would press a box);
#   2. a running copy, armed with a quick hour, follows a save at once: a
#      new interval of two hours leaves no break for two quick hours and
#      more, and its information text changes; the hour again (with a
#      break of three minutes) arms it from the save, so the next break
#      comes one quick hour after it.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?settings_window_e2e.sh DESKTOP SIZE}
size=${2:-1920x1080}
scale=${3:-1}
title="Pauzio 设置"
entry="$here/../../assets/io.github.pauzio.Pauzio.desktop"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n "$wm_class" ]] || harness_fail "no StartupWMClass in $entry"

harness_start_desktop "$desktop" "$size"
# What the desktop's own session sets, from which Qt picks its platform theme.
case "$desktop" in
xfce) export XDG_CURRENT_DESKTOP=XFCE ;;
gnome-shell-x11 | mutter-x11) export XDG_CURRENT_DESKTOP=GNOME ;;
kwin-x11) export XDG_CURRENT_DESKTOP=KDE ;;
*) unset XDG_CURRENT_DESKTOP ;;
esac
((scale == 1)) || export QT_SCALE_FACTOR=$scale
conf=$XDG_CONFIG_HOME/pauzio/pauzio.conf
read -r screen_w screen_h <<<"$(harness_screen_size)"

# Opens the settings window with `pauzio --settings`: its id in
# settings_window, the process in settings_pid (and APP_PID).
open_settings() {
    harness_run_app "$PAUZIO" --settings
    settings_pid=$APP_PID
    settings_window=$(harness_wait_window "$title" 15) || exit 1
    harness_activate "$settings_window" || true
    harness_wait 5 harness_focus_in "$settings_window" || harness_fail "the settings window has no keyboard focus"
}

# Types into the field that has the keyboard: all of it replaced.
type_field() {
    xdotool key ctrl+a
    xdotool type --delay 50 "$1"
}

# 1. Alone.
mkdir -p "$(dirname "$conf")"
printf '; mine\n[reminder]\ninterval_minutes=50\n' >"$conf"
open_settings
window=$settings_window
read -r x y w h <<<"$(harness_outer "$window")"
harness_log "$desktop: settings window at $x $y $w $h on $screen_w x $screen_h"
((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
    harness_fail "the settings window ($x $y $w $h) is not whole on the $screen_w x $screen_h screen"
class=$(xprop -id "$window" WM_CLASS)
[[ "$class" == *"\"$wm_class\"" ]] || harness_fail "WM_CLASS $class, the desktop entry says $wm_class"
[[ -z "$(harness_windows "$MAIN_TITLE")" ]] || harness_fail "pauzio --settings shows the main window too"
harness_wait 10 harness_drawn "$window" || harness_fail "the settings window is not drawn on the screen"
harness_shot "settings_${desktop}_${size}_x${scale}" >/dev/null
# The interval first, then the break (Tab selects all of it).
type_field 30
xdotool key Tab
xdotool type --delay 50 3
xdotool key Return
harness_expect_exit 0 10
expected=$'; mine\n[reminder]\ninterval_minutes=30\nbreak_minutes=3'
[[ "$(cat "$conf")" == "$expected" ]] || harness_fail "after Enter the file reads: $(cat "$conf")"

open_settings
type_field 45
xdotool key Escape
harness_expect_exit 0 10
[[ "$(cat "$conf")" == "$expected" ]] || harness_fail "Escape changed the file: $(cat "$conf")"

# The check boxes: Tab from the interval down the nine numbers and the language
# list to the first box, tray_menu; Space turns it on, Tab leaves it for
# hold_while_fullscreen, and Enter there saves and closes with that box as it was.
open_settings
for _ in $(seq 10); do xdotool key Tab; done
xdotool key space
sleep 0.5
harness_shot "settings_${desktop}_${size}_x${scale}_tray_menu_on" >/dev/null
xdotool key Tab Return
harness_wait 10 harness_gone "$settings_window" || harness_fail "Enter on a check box did not close the settings window"
harness_expect_exit 0 10
expected+=$'\ntray_menu=true'
[[ "$(cat "$conf")" == "$expected" ]] || harness_fail "after Space and Enter on the check boxes the file reads: $(cat "$conf")"

# The main window has the same class.
harness_run_app "$PAUZIO"
main=$(harness_wait_window "$MAIN_TITLE") || exit 1
class=$(xprop -id "$main" WM_CLASS)
[[ "$class" == *"\"$wm_class\"" ]] || harness_fail "the main window's WM_CLASS $class, the desktop entry says $wm_class"
wmctrl -i -c "$main"
harness_expect_exit 0 10

# 2. A running copy, armed at start, its hour 10 s: the first break would
# come 10 s after the start.
rm -rf "$XDG_CONFIG_HOME/pauzio"
export PAUZIO_E2E_HOUR_MS=10000
started=$(harness_now_ms)
harness_run_app "$PAUZIO_E2E" --start
app_pid=$APP_PID
main=$(harness_main_window) || exit 1
information_shot() {
    local x y
    read -r x y _ _ <<<"$(harness_geometry "$main")"
    import -window root -crop "$((192 * scale))x$((59 * scale))+$((x + 8 * scale))+$((y + 48 * scale))" +repage rgb:- |
        md5sum
}
information=$(information_shot)

# Saves the interval (and the break, if given) through the window; the
# moment the window went, in ms, in saved.
save_interval() {
    open_settings
    type_field "$1"
    if [[ -n "${2:-}" ]]; then
        xdotool key Tab
        xdotool type --delay 50 "$2"
    fi
    xdotool key Return
    harness_wait 10 harness_gone "$settings_window" || harness_fail "Enter did not close the settings window"
    saved=$(harness_now_ms)
    harness_expect_exit 0 10
}
save_interval 120
(($(harness_now_ms) - started < 9000)) || harness_fail "the save came too late to be before the first break"
grep -qx 'interval_minutes=120' "$conf" || harness_fail "the file reads: $(cat "$conf")"
APP_PID=$app_pid
# Taken a quarter of a second after the save.
sleep 1
[[ "$(information_shot)" != "$information" ]] || harness_fail "the information text did not change"
harness_shot "settings_${desktop}_running_two_hours" >/dev/null
two_hours=$(information_shot)
# Two quick hours and more from the start: no break.
while (($(harness_now_ms) - started < 22000)); do
    harness_other_window "$main" >/dev/null && harness_fail "a break came with an interval of two hours"
    sleep 0.5
done

# The hour again: armed from the save, the break comes one quick hour later.
save_interval 60 3
[[ "$(cat "$conf")" == $'[reminder]\nbreak_minutes=3' ]] || harness_fail "the file reads: $(cat "$conf")"
APP_PID=$app_pid
harness_wait 15 harness_other_window "$main" || harness_fail "no break after the hour came back"
came=$(($(harness_now_ms) - saved))
harness_log "$desktop: the break came $came ms after the save"
((came >= 9000 && came <= 12500)) || harness_fail "the break came $came ms after the save, expected about 10250"
rest=$(harness_other_window "$main")
sleep 1.5
harness_shot "settings_${desktop}_break_of_three_minutes" >/dev/null
harness_escape_rest "$rest"
[[ "$(information_shot)" != "$two_hours" ]] || harness_fail "the information text still names two hours"
wmctrl -i -c "$main"
harness_expect_exit 0 10
echo "settings_window_e2e on $desktop at $size, scaled $scale: passed"
