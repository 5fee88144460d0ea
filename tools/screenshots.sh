#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ (the AppStream metadata points
# software centres to the first and the last; the README shows them all),
# from real runs of the built program on Xvfb (1920x1080) with openbox and
# trayer, the end-to-end tests' desktop, and no settings file but where
# named:
#   main-window.png  the main window as it starts, in a 640x360 part of a
#                    plain desktop
#   tray-menu.png    the tray menu (tray_menu=true) open under its icon in
#                    trayer, in the top right corner of the screen
#   settings-window.png
#                    the settings window that pauzio --settings opens with
#                    no copy running
#   break.png        a break with its default five minutes, the whole
#                    screen scaled to half; from a run with --start
#                    --interval 6, the shortest interval that a five-minute
#                    break is shorter than, so it takes six minutes
# The pictures show the texts as a Chinese desktop does (the README's table
# says what they mean), whatever the locale of the shell that runs this.
# Needs the test packages of tools/dev.sh (xvfb, openbox, trayer, xdotool,
# x11-xserver-utils, imagemagick).
# Usage: tools/screenshots.sh [BUILD_DIR [SHOT...]], SHOT one of main-window,
# tray-menu, settings-window, break (all four unless named).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build}/app/pauzio
out=$root/docs/screenshots
[[ -x "$program" ]] || { echo "no program at $program: build it first" >&2; exit 1; }
shots=("${@:2}")
((${#shots[@]})) || shots=(main-window tray-menu settings-window break)
for shot in "${shots[@]}"; do
    [[ $shot == @(main-window|tray-menu|settings-window|break) ]] || { echo "no screenshot named $shot" >&2; exit 2; }
done
wanted() { [[ " ${shots[*]} " == *" $1 "* ]]; }
# The program alone gets the Chinese locale: the tools here need not have it.
pauzio=(env -u LC_ALL -u LANGUAGE LC_MESSAGES=zh_CN.UTF-8 "$program")

source "$root/tests/e2e/harness.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/config-dirs
export PAUZIO_SHOTS=$work HARNESS_APP_LOG=$work/pauzio.log
# The program ends before the X server does; its log is shown when a step failed.
finish() {
    local code=$?
    set +e
    [[ -n "${APP_PID:-}" ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    harness_stop
    ((code == 0)) || cat "$work/pauzio.log" >&2
    rm -rf "$work"
}
trap finish EXIT

harness_start 1920x1080
xsetroot -solid '#4a6785'
mkdir -p "$out"

# Keeps a part of the screenshot FILE, LEFT TOP WIDTH HEIGHT moved to lie
# within the screen, as docs/screenshots/NAME.png: crop FILE NAME LEFT TOP WIDTH HEIGHT.
crop() {
    local file=$1 name=$2 left=$3 top=$4 w=$5 h=$6
    left=$((left < 0 ? 0 : left > 1920 - w ? 1920 - w : left))
    top=$((top < 0 ? 0 : top > 1080 - h ? 1080 - h : top))
    convert "$file" -crop "${w}x$h+$left+$top" +repage -strip "$out/$name.png"
}
stop_app() { kill "$APP_PID" && wait "$APP_PID" || true; }

if wanted main-window; then
    harness_run_app "${pauzio[@]}"
    main=$(harness_main_window)
    sleep 1
    read -r x y w h <<<"$(harness_outer "$main")"
    crop "$(harness_shot main)" main-window $((x + w / 2 - 320)) $((y + h / 2 - 180)) 640 360
    stop_app
fi

# The open menu: a window of the program's of a menu's size.
menu_window() {
    local id x y w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        read -r x y w h <<<"$(harness_geometry "$id")"
        ((w > 64 && w < 1000 && h > 100 && h < 1000)) && { echo "$id"; return 0; }
    done
    return 1
}
if wanted tray-menu; then
    harness_settings "$XDG_CONFIG_HOME" tray_menu=true
    harness_run_app "${pauzio[@]}" --start --hidden
    harness_wait 10 harness_app_tray_icon || harness_fail "no tray icon after a hidden start"
    read -r _ ix iy iw ih <<<"$(harness_app_tray_icon)"
    sleep 1
    xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
    harness_wait 5 menu_window || harness_fail "a right click on the icon opened no menu"
    sleep 0.5
    read -r mx my mw mh <<<"$(harness_geometry "$(menu_window)")"
    shot=$(harness_shot tray-menu)
    # The icon and the menu under it, with some of the desktop around them.
    left=$((mx < ix ? mx : ix)) right=$((mx + mw > ix + iw ? mx + mw : ix + iw))
    crop "$shot" tray-menu $((left - 40)) 0 $((right - left + 80)) $((my + mh + 40))
    xdotool key Escape
    stop_app
    rm "$XDG_CONFIG_HOME/pauzio/pauzio.conf"
fi

if wanted settings-window; then
    harness_run_app "${pauzio[@]}" --settings
    window=$(harness_wait_window "Pauzio 设置")
    sleep 1
    read -r x y w h <<<"$(harness_outer "$window")"
    crop "$(harness_shot settings)" settings-window $((x - 20)) $((y - 20)) $((w + 40)) $((h + 40))
    stop_app
fi

if wanted break; then
    harness_run_app "${pauzio[@]}" --start --interval 6
    main=$(harness_main_window)
    echo "waiting six minutes for the break"
    harness_wait 400 harness_other_window "$main" || harness_fail "no break within 400 s of the start"
    rest=$(harness_other_window "$main")
    harness_wait 5 harness_covers "$rest" "1920 1080" || harness_fail "the break does not cover the screen"
    sleep 2
    convert "$(harness_shot break)" -resize 50% -strip -colors 256 "$out/break.png"
fi

for shot in "${shots[@]}"; do
    echo "$out/$shot.png: $(identify -format '%wx%h' "$out/$shot.png"), $(($(stat -c %s "$out/$shot.png") / 1024)) kB"
done
