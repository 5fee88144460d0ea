# Part of harness.sh, which sources it: the tray, stacking and pixel
# helpers, and the steps the tests share.

# The trayer panel: the mapped window that holds the embedded icons.
harness_tray_panel() { xdotool search --name '^panel$' 2>/dev/null | head -1; }

# Lists the icons embedded in the tray panel, one "id x y w h" a line
# (absolute position): the panel's direct children that are icon-sized.
harness_tray_icons() {
    local panel
    panel=$(harness_tray_panel)
    [[ -n "$panel" ]] || return 0
    xwininfo -id "$panel" -children | awk '
        /^ +0x[0-9a-f]+ / {
            id = $1
            for (i = 2; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[-+]/) { geo = $i; abs = $(i + 1) }
            split(geo, s, /[x+-]/); w = s[1]; h = s[2]
            n = split(abs, a, /[+]/)
            if (w >= 12 && w <= 48 && h >= 12 && h <= 48) print id, a[2], a[3], w, h
        }'
}

harness_tray_icon_count() { harness_tray_icons | wc -l; }

# Map state of a window: IsViewable, IsUnMapped or IsUnviewable.
harness_map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $3}'; }

harness_is_viewable() { [[ "$(harness_map_state "$1")" == IsViewable ]]; }

harness_net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

# The program's shown window other than the main window $2 at exactly the
# rectangle $1 ("x y w h"): harness_app_window_at RECT MAIN.
harness_app_window_at() {
    local id
    for id in $(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null); do
        [[ "$id" != "$2" && "$(harness_geometry "$id")" == "$1" ]] && { echo "$id"; return 0; }
    done
    return 1
}

# Whether a window has no name a window list could show: _NET_WM_NAME and
# WM_NAME both set, and empty.
harness_unnamed() {
    [[ "$(xprop -id "$1" -notype _NET_WM_NAME WM_NAME 2>/dev/null)" == $'_NET_WM_NAME = \n'"WM_NAME = " ]]
}

# Whether the window manager lists this window (wmctrl -l).
harness_listed() {
    local id
    for id in $(wmctrl -l | awk '{print $1}'); do ((id == $1)) && return 0; done
    return 1
}

harness_active_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$(($1))" ]]; }

# Whether window $1 has the keyboard focus.
harness_focus_is() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$(($1))" ]]; }

# The keyboard is in the window $1 (in one of its fields: a window of Qt
# keeps the focus on its own top-level window).
harness_focus_in() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [[ "$focus" == "$(($1))" ]]
}

# Clicks at a point in a window's client area (left button by default).
harness_click_client() {
    local window=$1 cx=$2 cy=$3 button=${4:-1} x y w h
    read -r x y w h <<<"$(harness_geometry "$window")"
    xdotool mousemove "$((x + cx))" "$((y + cy))" click "$button"
}

# A Python 3 with PIL, to read screenshots' pixels.
harness_python() {
    local py
    for py in python3 /usr/bin/python3; do
        if "$py" -c 'import PIL' 2>/dev/null; then "$py" "$@"; return; fi
    done
    harness_fail "no python3 with PIL (python3-pil)"
}

harness_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The program's mapped windows other than the one given, larger than a tray
# icon: the rest window while it is up.
harness_other_window() {
    local main=$1 id x y w h parent
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        ((id == main)) && continue
        # A native child of one of the program's windows (the rest window's
        # label) is no window of its own: a search that runs while the window
        # manager reparents the rest window can list the label first.
        parent=$(xwininfo -id "$id" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
        [[ -n "$parent" ]] && xprop -id "$parent" _NET_WM_PID 2>/dev/null | grep -q "= $APP_PID\$" && continue
        read -r x y w h <<<"$(harness_geometry "$id")"
        if ((w > 64 && h > 64)); then echo "$id"; return 0; fi
    done
    return 1
}

# Sleeps until $3 ms past a multiple of $2 ms since the time $1 (ms), unless
# it is already within 400 ms past one: lets a test act just after a
# periodic timer fired, with most of a period before the next tick.
harness_sleep_to_phase() {
    local start=$1 period=$2 offset=$3 phase wait_ms
    phase=$((($(harness_now_ms) - start) % period))
    ((phase >= offset && phase <= offset + 400)) && return 0
    wait_ms=$(((period - phase + offset) % period))
    sleep "$((wait_ms / 1000)).$(printf '%03d' $((wait_ms % 1000)))"
}

# --- Steps the tests share ---

harness_has_one_icon() { (($(harness_tray_icon_count) == 1)); }

# Hidden: unmapped and gone from the window manager's list.
harness_hidden() { ! harness_is_viewable "$1" && ! harness_listed "$1"; }

harness_hidden_in_tray() { harness_hidden "$1" && harness_has_one_icon; }

# Back: mapped, not hidden, and the active window.
harness_restored() {
    harness_is_viewable "$1" && ! harness_net_wm_state "$1" | grep -q _NET_WM_STATE_HIDDEN &&
        harness_active_is "$1"
}

# Double-clicks the centre of the only tray icon.
harness_double_click_icon() {
    local icon x y w h
    read -r icon x y w h <<<"$(harness_tray_icons | head -1)"
    [[ -n "$icon" ]] || harness_fail "no tray icon to click"
    harness_log "tray icon $icon ${w}x${h} at $x,$y"
    ((w >= 16 && w <= 24 && h >= 16 && h <= 24)) || harness_fail "tray icon is ${w}x${h}, expected 16..24 px"
    xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click --repeat 2 --delay 80 1
}

harness_covers() { [[ "$(harness_geometry "$1")" == "0 0 $2" ]]; }

# Clicks "开始" in the main window $1 and prints the rest window's id
# once it is up and covers the screen $2 ("W H").
harness_start_break() {
    local main=$1 screen=$2 rest
    harness_click_start "$main"
    harness_wait 15 harness_other_window "$main" || harness_fail "no rest window after a click on 开始"
    rest=$(harness_other_window "$main")
    harness_wait 3 harness_covers "$rest" "$screen" ||
        harness_fail "rest window at $(harness_geometry "$rest"), expected 0 0 $screen"
    echo "$rest"
}

# The label box in a fresh screenshot: harness_label_at NAME LEFT TOP W H [any].
harness_label_at() {
    local shot
    shot=$(harness_shot "$1") || return 1
    harness_python "$HARNESS_DIR/fixtures/label_box.py" "$shot" "${@:2}"
}

# The label centred on a W x H screen, left and top rounded down.
harness_label_centred() {
    local name=$1 w=$2 h=$3
    harness_label_at "$name" $(((w - LABEL_W) / 2)) $(((h - LABEL_H) / 2)) "$LABEL_W" "$LABEL_H"
}

harness_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Activates a window through the window manager; with none, gives it the
# keyboard focus itself. xdotool's --sync waits for ever for a window manager
# that refuses, so the wait is bounded: the step that needs the window
# active then fails with its own message instead of the test hanging.
harness_activate() {
    local how=windowfocus
    harness_wm_running && how=windowactivate
    timeout 5 xdotool "$how" --sync "$1" >/dev/null 2>&1 || {
        harness_log "could not activate window $1"
        return 1
    }
}

# Closes the rest window $1 with Escape, activating it first.
harness_escape_rest() {
    harness_activate "$1"
    xdotool key Escape
    harness_wait 3 harness_gone "$1" || harness_fail "Escape did not close the rest window $1"
}

# Ends the program while the hourly timer runs with a short "hour": closes
# the rest window $2 with Escape, then the next one as soon as it opens,
# which leaves most of an hour to close the main window $1 (the window
# manager's close, ignored while a rest window is up). Expects exit 0.
harness_end_with_breaks() {
    local main=$1 rest=$2 next
    harness_escape_rest "$rest"
    harness_wait 10 harness_other_window "$main" || harness_fail "no rest window in the next hour"
    next=$(harness_other_window "$main")
    harness_escape_rest "$next"
    wmctrl -i -c "$main"
    harness_expect_exit 0 10
}

# Waits up to 15 s for a break beside the main window $2 while the person
# stays there (the function $1 moves the pointer each time), and checks
# that it opened about $4 ms after the moment $3 (of harness_now_ms): at
# most a second early and $5 ms late. $6 names that moment in the log.
harness_break_about() {
    local move=$1 main=$2 from=$3 after=$4 late=$5 what=$6
    _moving_and_break() {
        "$move"
        harness_other_window "$main"
    }
    harness_wait 15 _moving_and_break || harness_fail "no break after $what"
    local opened=$(($(harness_now_ms) - from))
    harness_log "break opened $opened ms after $what"
    ((opened > after - 1000 && opened < after + late)) ||
        harness_fail "the break opened $opened ms after $what, expected about $after"
}

# The row of a table of "key | value | ..." entries whose key is $1, with
# no spaces: harness_table_row KEY ENTRY...
harness_table_row() {
    local key=$1 entry
    shift
    for entry in "$@"; do
        [[ "$(tr -d ' ' <<<"${entry%%|*}")" == "$key" ]] && { tr -d ' ' <<<"$entry"; return 0; }
    done
    return 1
}

# The program's mapped window at exactly this geometry, "X Y W H" (the
# client window, not the window manager's frame, which has no window type).
harness_app_window_at() {
    local id
    for id in $(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null); do
        [[ "$(harness_geometry "$id")" == "$1" ]] || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_NORMAL && { echo "$id"; return 0; }
    done
    return 1
}

# Splits a 3840 x 1080 screen into two logical monitors side by side, the
# right one primary, as Qt and the window managers see them.
harness_two_monitors() {
    xrandr --setmonitor left 1920/508x1080/286+0+0 screen >/dev/null || harness_fail "xrandr --setmonitor failed"
    xrandr --setmonitor '*right' 1920/508x1080/286+1920+0 none >/dev/null || harness_fail "xrandr --setmonitor failed"
}

# Switches the only output of the Xvfb to a W x H mode, as a monitor change
# does: the screen takes the mode's size. Xvfb must have been started at
# least this large. (A mode a client made goes away when the server resets,
# which the window manager's connection prevents.)
harness_set_screen() {
    local w=$1 h=$2 output
    output=$(xrandr | awk '/ connected/{print $1; exit}')
    [[ -n "$output" ]] || harness_fail "xrandr shows no connected output"
    if ! xrandr | grep -q "^ *${w}x${h} "; then
        xrandr --newmode "${w}x${h}" 0 "$w" "$w" "$w" "$w" "$h" "$h" "$h" "$h" &&
            xrandr --addmode "$output" "${w}x${h}" || harness_fail "xrandr cannot add a ${w}x${h} mode"
    fi
    xrandr --output "$output" --mode "${w}x${h}" || harness_fail "xrandr cannot switch to ${w}x${h}"
    [[ "$(xdpyinfo | awk '/dimensions:/{print $2}')" == "${w}x${h}" ]] ||
        harness_fail "the screen is $(xdpyinfo | awk '/dimensions:/{print $2}') after switching to ${w}x${h}"
}

# How many colours a part "WxH+X+Y" of the screen shows.
harness_colours() { import -window root -crop "$1" +repage png:- | convert png:- -format %k info:; }

# Whether window $1 is drawn on the screen: its place shows more than the
# few colours of what lies behind it, so a compositing window manager's
# animation of the window coming up has ended.
harness_drawn() {
    local x y w h
    read -r x y w h <<<"$(harness_geometry "$1")"
    (($(harness_colours "${w}x$h+$x+$y") > 8))
}

# Opens a window of another program (the keyboard probe) at "X Y W H" and
# makes it the active one, the keyboard in it; its id in HARNESS_OTHER.
# The probe's output goes to the file $5.
harness_other_program_active() {
    "$PAUZIO_KEYBOARD_PROBE" log "$1" "$2" "$3" "$4" other-program >"$5" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 grep -q '^window ' "$5" || harness_fail "the other program's window did not open"
    HARNESS_OTHER=$(($(awk '/^window /{print $2; exit}' "$5")))
    harness_wait 10 harness_is_viewable "$HARNESS_OTHER" || harness_fail "the other program's window is not shown"
    harness_activate "$HARNESS_OTHER"
    harness_wait 5 harness_active_is "$HARNESS_OTHER" || harness_fail "the other program's window did not become active"
}

# A held break let go at SINCE (ms) opens within a second; a shot of it,
# then Escape: harness_held_break_opens MAIN SINCE SHOT WHAT-ENDED.
harness_held_break_opens() {
    local main=$1 since=$2 shot=$3 what=$4 opened rest
    harness_wait 3 harness_other_window "$main" || harness_fail "no break after $what"
    opened=$(harness_now_ms)
    harness_log "held break opened $((opened - since)) ms after $what"
    ((opened - since < 1000)) || harness_fail "the held break came $((opened - since)) ms after $what"
    rest=$(harness_other_window "$main")
    sleep 1.2
    harness_shot "$shot" >/dev/null
    harness_escape_rest "$rest"
}

# The time of day at $1 (ms since the epoch), to the nearest minute, as
# --status and the tray menu write it; either side of a minute's turn
# within two seconds.
harness_times_at() {
    local at=$(($1 / 1000))
    date -d "@$((at - 2 + 30))" +%H:%M
    date -d "@$((at + 2 + 30))" +%H:%M
}

# The program's icon in an XEmbed tray, "id x y w h": its window of
# tray-icon size.
harness_app_tray_icon() {
    local id x y w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        read -r x y w h <<<"$(harness_geometry "$id")"
        ((w >= 12 && w <= 48 && h >= 12 && h <= 48)) && { echo "$id $x $y $w $h"; return 0; }
    done
    return 1
}

# The item registered with the StatusNotifierWatcher, "SERVICE/PATH".
harness_sni_item() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | sed -n 's/.*string "\(.*\)".*/\1/p' | head -1
}
harness_sni_registered() { [[ -n "$(harness_sni_item)" ]]; }

# Runs pauzio with these options, as a later launch steering the running
# copy: its standard output in $out, its standard error in $err, its exit
# code in $code.
harness_steer() {
    local errfile
    errfile=$(mktemp)
    out=$(timeout 10 "$PAUZIO" "$@" 2>"$errfile")
    code=$?
    err=$(cat "$errfile")
    rm -f "$errfile"
    harness_log "pauzio $*: $code, '$out' '$err'"
}
