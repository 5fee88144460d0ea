# The same short script on each real desktop: desktops_matrix.sh DESKTOP.
#   1. the main window comes up centred on the screen at its outer size;
#   2. thirty trips through the tray (or the taskbar, where no tray runs)
#      and back: the main window is exactly where it was after each;
#   3. a click on "开始", and after one quick hour a break covers the whole
#      screen: no pixel of any panel shows, the label box at its centred
#      place, the rest window stacked above every panel;
#   4. a window that asks to be always on top, and one that asks for full
#      screen, activated during the break stay below it (with no window
#      manager: any new window);
#   5. Escape ends the break; a click on "停止" stops the hourly timer; one
#      more trip through the tray leaves the main window in its place;
#   6. Escape in the main window ends the program with 0.
# What a desktop cannot do is in the table below, and the script says so.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

desktop=${1:?desktops_matrix.sh DESKTOP}
screen_w=1920 screen_h=1080
trips=${PAUZIO_MATRIX_TRIPS:-30}

# desktop | trip: how the main window goes and comes back | shot: how the
# screen is read | input: whether xdotool's pointer and keys reach the
# program | placed: whether the window manager keeps the program's position
#   xembed   minimised into an XEmbed tray, back by a double-click on its icon
#   sni      minimised into a StatusNotifierItem tray, back by the item's
#            Activate (what the panel calls on a click)
#   taskbar  no tray: minimised on the taskbar, back by _NET_ACTIVE_WINDOW
#   none     nothing minimises a window
#   root     import -window root; window: the rest window alone (XWayland
#            under mutter and KWin cannot read the root); none: no shot
table=(
    "none            | none    | root   | yes | yes"
    "xfce            | sni     | root   | yes | yes"
    "openbox-tint2   | xembed  | root   | yes | yes"
    # openbox and trayer with no session bus, as a bare X session has.
    "openbox-trayer  | xembed  | root   | yes | yes"
    "mutter-x11      | taskbar | root   | yes | yes"
    "gnome-shell-x11 | taskbar | root   | yes | yes"
    "kwin-x11        | xembed  | root   | yes | yes"
    # weston's headless backend has no seat: no pointer or key reaches an
    # X client, and xdotool's sent events make its XWayland end. It places
    # windows itself, and its root cannot be read.
    "weston          | none    | none   | no  | no"
    "mutter-wayland  | taskbar | window | yes | yes"
    "kwin-wayland    | taskbar | window | yes | yes"
)
row=$(harness_table_row "$desktop" "${table[@]}") || harness_fail "no desktop $desktop in the table"
IFS='|' read -r _ trip shot input placed <<<"$row"
skipped() { harness_log "$desktop: not checked here: $*"; }

export PAUZIO_E2E_HOUR_MS=5000
hour=$PAUZIO_E2E_HOUR_MS
harness_start_desktop "$desktop"
harness_run_app "$PAUZIO_E2E"

# 1. Centred at its outer size.
main=$(harness_main_window) || exit 1
if [[ $desktop != none ]]; then harness_wait 5 bash -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q ' = '" || true; fi
sleep 0.5
outer=$(harness_outer "$main")
if [[ $placed == yes ]]; then
    expected=$(harness_centred_main "0 0 $screen_w $screen_h")
    [[ "$outer" == "$expected" ]] || harness_fail "$desktop: main window at $outer, expected $expected"
else
    [[ "${outer#* * }" == "$MAIN_W $MAIN_H" ]] || harness_fail "$desktop: main window at $outer, expected ${MAIN_W}x$MAIN_H"
    skipped "the main window's position ($desktop places windows itself: $outer)"
fi
harness_log "$desktop: main window $main at $outer"

if [[ $input == no ]]; then
    skipped "a break, the always-on-top window, Escape and the tray (no pointer or keyboard)"
    [[ "$(xprop -id "$main" WM_STATE)" == *"window state: Normal"* ]] || harness_fail "$desktop: the main window is not normal"
    kill -0 "$APP_PID" || harness_fail "$desktop: the program ended"
    # The close button's message, sent to the window: weston's window
    # manager does not take wmctrl's request.
    python3 "$HARNESS_DIR/fixtures/wm_delete.py" "$main" || harness_fail "$desktop: cannot ask the main window to close"
    harness_expect_exit 0 10
    echo "desktops_matrix $desktop: passed (what could be checked)"
    exit 0
fi

iconic() { xprop -id "$main" WM_STATE | grep -q 'window state: Iconic'; }
back() {
    harness_is_viewable "$main" && ! harness_net_wm_state "$main" | grep -q _NET_WM_STATE_HIDDEN &&
        xprop -id "$main" WM_STATE | grep -q 'window state: Normal'
}
# The main window's outer rectangle once it stops moving: a window manager
# may animate the way back from the tray or the taskbar.
settled_outer() {
    local last now tries=30
    last=$(harness_outer "$main")
    while ((tries-- > 0)); do
        sleep 0.1
        now=$(harness_outer "$main")
        [[ "$now" == "$last" ]] && break
        last=$now
    done
    echo "$now"
}
# One trip through the tray (or the taskbar) and back: trip_and_back N
# [quick]. The main window must come back exactly where it was; a quick
# trip leaves at once for the next one, while the window may still be on
# its way (the following trip checks where it ends up).
trip_and_back() {
    local n=$1 speed=${2:-} now item ix iy iw ih
    xdotool windowminimize "$main"
    case "$trip" in
    xembed)
        harness_wait 5 harness_hidden "$main" || harness_fail "$desktop trip $n: not hidden: $(harness_map_state "$main")"
        harness_wait 5 harness_app_tray_icon || harness_fail "$desktop trip $n: no tray icon"
        read -r _ ix iy iw ih <<<"$(harness_app_tray_icon)"
        xdotool mousemove "$((ix + iw / 2))" "$((iy + ih / 2))" click --repeat 2 --delay 80 1
        ;;
    sni)
        harness_wait 5 harness_hidden "$main" || harness_fail "$desktop trip $n: not hidden: $(harness_map_state "$main")"
        harness_wait 5 harness_sni_registered || harness_fail "$desktop trip $n: no item registered with the panel"
        item=$(harness_sni_item)
        dbus-send --session --type=method_call --dest="${item%%/*}" "/${item#*/}" \
            org.kde.StatusNotifierItem.Activate int32:0 int32:0 || harness_fail "$desktop trip $n: Activate failed"
        ;;
    taskbar)
        harness_wait 5 iconic || harness_fail "$desktop trip $n: not minimised: $(xprop -id "$main" WM_STATE | tr '\n' ' ')"
        wmctrl -i -a "$main"
        ;;
    esac
    harness_wait 5 back || harness_fail "$desktop trip $n: not back: $(harness_map_state "$main"), $(harness_net_wm_state "$main")"
    [[ $speed == quick ]] && return 0
    now=$(settled_outer)
    [[ "$now" == "$outer" ]] || harness_fail "$desktop trip $n: the main window came back at $now, it was at $outer"
}

# 2. Thirty trips through the tray and back, before any break.
if [[ $trip == none ]]; then
    skipped "trips through the tray (nothing minimises a window)"
else
    # Every other trip is quick: a window minimised again while it is still
    # coming back is where a position gets lost.
    for ((n = 1; n <= trips; n++)); do
        if ((n % 2)); then trip_and_back "$n" quick; else trip_and_back "$n"; fi
    done
    harness_log "$desktop: $trips trips, the main window stayed at $outer"
    harness_activate "$main"
    harness_wait 3 harness_active_is "$main" || harness_log "$desktop: the main window is not active after the trips"
fi

# 3. The break over the whole screen, panels included.
if [[ $shot == root ]]; then
    panels=$(harness_panel_rects "$screen_w" "$screen_h" | sort -u)
    harness_log "$desktop: panels at $(tr '\n' ';' <<<"$panels")"
    before=$(harness_shot "matrix_${desktop}_before")
fi
harness_click_start "$main"
harness_wait $((hour / 1000 + 10)) harness_other_window "$main" || harness_fail "$desktop: no rest window after a click on 开始"
appeared=$(harness_now_ms)
rest=$(harness_other_window "$main")
harness_wait 3 harness_covers "$rest" "$screen_w $screen_h" ||
    harness_fail "$desktop: rest window at $(harness_geometry "$rest"), expected 0 0 $screen_w $screen_h; $(harness_net_wm_state "$rest")"
# Always on top, or full screen: xfwm4 drops the always-on-top state of a
# full-screen window, which it stacks above that band anyway.
harness_wait 3 bash -c "xprop -id $rest _NET_WM_STATE | grep -qE '_NET_WM_STATE_(ABOVE|FULLSCREEN)'" ||
    harness_fail "$desktop: rest window neither above nor full screen: $(harness_net_wm_state "$rest")"
harness_log "$desktop: rest window $rest, $(harness_net_wm_state "$rest")"
for dock in $(harness_docks); do
    harness_server_above "$rest" "$dock" || harness_fail "$desktop: the panel $dock is stacked above the rest window"
done
sleep 1.2

# The label box at its centred place in a screenshot, no panel showing.
label_centred() {
    local name=$1 file
    case "$shot" in
    root) harness_label_centred "$name" "$screen_w" "$screen_h" ;;
    window)
        file=${PAUZIO_SHOTS:-${TMPDIR:-/tmp}}/$name.png
        mkdir -p "$(dirname "$file")"
        import -window "$rest" "$file" || return 1
        harness_python "$HARNESS_DIR/fixtures/label_box.py" "$file" $(((screen_w - LABEL_W) / 2)) \
            $(((screen_h - LABEL_H) / 2)) "$LABEL_W" "$LABEL_H"
        ;;
    esac
}
label_centred "matrix_${desktop}_rest" || harness_fail "$desktop: the label is not at its centred place"
if [[ $shot == root && -n "$panels" ]]; then
    during=${PAUZIO_SHOTS:-${TMPDIR:-/tmp}}/matrix_${desktop}_rest.png
    # shellcheck disable=SC2046
    harness_python "$HARNESS_DIR/fixtures/panel_check.py" "$before" "$during" $(tr ' ' ',' <<<"$panels") ||
        harness_fail "$desktop: a panel shows during the break: $during"
fi
[[ $shot == window ]] && skipped "panels over the break (the root window cannot be read)"

# 4. Windows that ask to be always on top, then full screen, over the
# label, activated. (Under XWayland the rest window's own picture shows it
# whole even when covered: the stacking is what tells there.)
others=()
for request in above fullscreen; do
    xmessage -geometry 300x60+$(((screen_w - 300) / 2))+$(((screen_h - 60) / 2)) -name "pauzio-$request" "$request" &
    HARNESS_PIDS+=($!)
    harness_wait 5 bash -c "xdotool search --onlyvisible --classname '^pauzio-$request\$'" ||
        harness_fail "$desktop: xmessage did not show"
    other=$(xdotool search --onlyvisible --classname "^pauzio-$request\$" | head -1)
    others+=("$other")
    if [[ $desktop != none ]]; then
        wmctrl -i -r "$other" -b "add,$request" || harness_fail "$desktop: wmctrl cannot ask for $request"
        harness_wait 3 bash -c "xprop -id $other _NET_WM_STATE | grep -qi _NET_WM_STATE_$request" ||
            harness_log "$desktop: the window manager did not grant $request to the other window"
        wmctrl -i -a "$other"
        harness_wait 3 harness_active_is "$other" || harness_log "$desktop: the other window did not become active"
    fi
    sleep 1
    harness_server_above "$rest" "$other" ||
        harness_fail "$desktop: a window that asked for $request is above the break: $(harness_net_wm_state "$other")"
    label_centred "matrix_${desktop}_$request" || harness_fail "$desktop: a window that asked for $request shows over the label"
    [[ $desktop == none ]] && break
done
kill -0 "$APP_PID" || harness_fail "$desktop: the program ended"

# 5. Escape ends the break early in an hour, and "停止" stops the timer.
harness_sleep_to_phase "$appeared" "$hour" 100
harness_escape_rest "$rest"
for other in "${others[@]}"; do xdotool windowclose "$other" 2>/dev/null; done
# The click must land before the next hour: with no window manager nothing
# makes a window active, so the program's window gets the focus at once
# rather than after waiting for it.
if [[ $desktop == none ]]; then
    harness_activate "$main"
else
    harness_wait 3 harness_active_is "$main" || harness_activate "$main"
fi
sleep 0.3
harness_click_start "$main"
sleep 0.3
[[ "$(harness_outer "$main")" == "$outer" ]] || harness_fail "$desktop: after the break the main window is at $(harness_outer "$main"), it was at $outer"

# One more trip after the break.
[[ $trip == none ]] || trip_and_back after-the-break

# 6. Escape in the main window ends the program.
harness_activate "$main"
[[ $desktop == none ]] || harness_wait 3 harness_active_is "$main" || harness_log "$desktop: the main window is not active"
xdotool key Escape
harness_expect_exit 0 10
echo "desktops_matrix $desktop: passed"
