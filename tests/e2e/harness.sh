# The end-to-end tests' one library: a real desktop (Xvfb, openbox or
# another window manager, and trayer, an XEmbed tray), the program's
# windows found and measured, and the steps the tests share. Source it,
# then call harness_start [WIDTHxHEIGHT]; harness_stop runs on exit.
#
# Environment: PAUZIO_WM (openbox|xfwm4), PAUZIO_TRAY (trayer|none),
# PAUZIO_SHOTS (a folder to keep screenshots in).

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The windows' sizes and the button's place: MAIN_TITLE, MAIN_W, START_X, LABEL_W...
source "$HARNESS_DIR/layout.env"
# harness_start_desktop: Xfce, GNOME, KDE, Wayland compositors.
source "$HARNESS_DIR/harness_desktops.sh"

HARNESS_PIDS=()
# Everything started here ends with the script, even when a start fails
# half-way. A script that needs more cleanup sets its own trap and calls
# harness_stop from it.
trap harness_stop EXIT

harness_log() { echo "[e2e] $*" >&2; }

harness_fail() {
    harness_log "FAIL: $*"
    if [[ -n "${DISPLAY:-}" && -n "${PAUZIO_SHOTS:-}" ]]; then
        import -window root "$PAUZIO_SHOTS/failure-$(date +%s%N).png" 2>/dev/null || true
    fi
    exit 1
}

# Polls a command every 50 ms for up to $1 seconds.
harness_wait() {
    local seconds=$1; shift
    local tries=$((seconds * 20))
    while ((tries-- > 0)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    return 1
}

harness_free_display() {
    local n
    for n in $(seq 50 250); do
        if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then echo "$n"; return; fi
    done
    return 1
}

harness_start() {
    local size=${1:-1920x1080}
    local display displayfile
    # Xvfb picks a free display itself and tells its number, so tests that
    # run in parallel never share a server.
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp +extension RANDR ${HARNESS_XVFB_ARGS:-} \
        3>"$displayfile" >/dev/null 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 30 test -s "$displayfile" || harness_fail "Xvfb did not start"
    display=$(head -1 "$displayfile")
    rm -f "$displayfile"
    export DISPLAY=":$display"
    harness_wait 10 xdpyinfo || harness_fail "Xvfb did not answer"
    # Otherwise the first Qt program starts a session bus that outlives us.
    export DBUS_SESSION_BUS_ADDRESS=${HARNESS_DBUS:-disabled:}
    export NO_AT_BRIDGE=1
    harness_start_wm
    if ! harness_wait 30 harness_wm_running; then
        # Once, on a heavily loaded machine, the window manager never came
        # up: it gets a second start before the test gives up.
        harness_log "window manager not up after 30 s, starting it again: $(tail -3 "$HARNESS_WM_LOG")"
        kill "$HARNESS_WM_PID" 2>/dev/null
        harness_start_wm
        harness_wait 30 harness_wm_running ||
            harness_fail "window manager did not start: $(tail -3 "$HARNESS_WM_LOG")"
    fi
    if [[ "${PAUZIO_TRAY:-trayer}" == trayer ]]; then harness_start_tray; fi
}

harness_start_wm() {
    HARNESS_WM_LOG=${HARNESS_WM_LOG:-$(mktemp)}
    case "${PAUZIO_WM:-openbox}" in
    openbox) openbox --sm-disable >>"$HARNESS_WM_LOG" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >>"$HARNESS_WM_LOG" 2>&1 & ;;
    *) harness_fail "unknown window manager ${PAUZIO_WM}" ;;
    esac
    HARNESS_WM_PID=$!
    HARNESS_PIDS+=($HARNESS_WM_PID)
}

harness_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

harness_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
        --transparent false --tint 0x404040 >/dev/null 2>&1 &
    HARNESS_TRAY_PID=$!
    HARNESS_PIDS+=($HARNESS_TRAY_PID)
    harness_wait 30 harness_tray_owned || harness_fail "trayer did not start"
}

# trayer's window is up (it takes the tray selection as it starts).
harness_tray_owned() { [[ -n "$(xdotool search --classname trayer 2>/dev/null)" ]]; }

harness_stop() {
    local pid
    harness_stop_desktop
    for pid in "${HARNESS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${HARNESS_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    HARNESS_PIDS=()
    [[ -n "${HARNESS_WM_LOG:-}" ]] && rm -f "$HARNESS_WM_LOG"
    HARNESS_WM_LOG=""
    harness_stop_bus
}

# Starts the program in the background; its pid is in APP_PID.
harness_run_app() {
    "$@" >"${HARNESS_APP_LOG:-/dev/null}" 2>&1 &
    APP_PID=$!
}

# The X window ids of the mapped windows with this exact title, one a line;
# harness_windows TITLE [PID] keeps those of one process. The title is read
# from _NET_WM_NAME, which is UTF-8 whatever the locale: the legacy WM_NAME
# (what xdotool --name matches) depends on the writer's locale.
harness_windows() {
    local id search=(--name '')
    [[ -n "${2:-}" ]] && search=(--pid "$2")
    for id in $(xdotool search --onlyvisible "${search[@]}" 2>/dev/null); do
        [[ "$(LC_ALL=C.UTF-8 xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null)" == "_NET_WM_NAME = \"$1\"" ]] &&
            echo "$id"
    done
    return 0
}

# The first mapped window with this exact title.
harness_window() {
    local ids
    ids=$(harness_windows "$1")
    [[ -n "$ids" ]] || return 1
    head -1 <<<"$ids"
}

# Prints "x y width height" of a window, frame excluded, from xwininfo.
harness_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

harness_shot() {
    local name=$1
    local dir=${PAUZIO_SHOTS:-${TMPDIR:-/tmp}}
    mkdir -p "$dir"
    import -window root "$dir/$name.png"
    echo "$dir/$name.png"
}

# Waits for the app to end and checks its exit code.
harness_expect_exit() {
    local expected=$1 seconds=${2:-10} code
    harness_wait "$seconds" bash -c "! kill -0 $APP_PID" || harness_fail "the program did not end"
    wait "$APP_PID"; code=$?
    [[ $code == "$expected" ]] || harness_fail "exit code $code, expected $expected"
}

harness_has_window() { [[ -n "$(harness_window "$1")" ]]; }

# Waits for a mapped window titled $1 and prints its id.
harness_wait_window() {
    harness_wait "${2:-10}" harness_has_window "$1" || harness_fail "no window titled $1"
    harness_window "$1"
}

# Waits for the main window, activates it and prints its id.
harness_main_window() {
    local window
    window=$(harness_wait_window "$MAIN_TITLE") || exit 1
    harness_wait 5 harness_active_is "$window" || xdotool windowactivate --sync "$window" >/dev/null 2>&1
    echo "$window"
}

# Waits until the window manager has told a window's frame (_NET_FRAME_EXTENTS).
harness_wait_frame() {
    harness_wait 5 bash -c "xprop -id $1 _NET_FRAME_EXTENTS | grep -q ' = '" || harness_fail "no frame extents on $1"
}

# "left right top bottom" of a window's frame, 0 0 0 0 when none is told.
harness_frame() {
    local l r t b
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //; s/,//gp')"
    echo "${l:-0} ${r:-0} ${t:-0} ${b:-0}"
}

# "x y width height" of a window with its frame (_NET_FRAME_EXTENTS).
harness_outer() {
    local x y w h l r t b
    read -r x y w h <<<"$(harness_geometry "$1")"
    read -r l r t b <<<"$(harness_frame "$1")"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The main window's outer rectangle when centred on a screen part
# "LEFT TOP WIDTH HEIGHT" (left and top rounded down).
harness_centred_main() {
    local left top w h
    read -r left top w h <<<"$1"
    echo "$((left + (w - MAIN_W) / 2)) $((top + (h - MAIN_H) / 2)) $MAIN_W $MAIN_H"
}

# Clicks the Start button of the main window $1 (its caption toggles).
harness_click_start() { harness_click_client "$1" $((START_X + START_W / 2)) $((START_Y + START_H / 2)); }

# The Start button's rectangle on the screen, "x y w h", for pixel checks.
harness_start_button() {
    local x y
    read -r x y _ _ <<<"$(harness_geometry "$1")"
    echo "$((x + START_X)) $((y + START_Y)) $START_W $START_H"
}

# --- Tray, stacking and pixel helpers ---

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

# Whether the window manager lists this window (wmctrl -l).
harness_listed() {
    local id
    for id in $(wmctrl -l | awk '{print $1}'); do ((id == $1)) && return 0; done
    return 1
}

harness_active_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$(($1))" ]]; }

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
    local main=$1 id x y w h
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        ((id == main)) && continue
        read -r x y w h <<<"$(harness_geometry "$id")"
        if ((w > 64 && h > 64)); then echo "$id"; return 0; fi
    done
    return 1
}

# The windows managed by the window manager, bottom first, as decimal ids.
harness_stacking() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'); do echo $((id)); done
}

# Whether window $1 is stacked above window $2.
harness_above() {
    local order
    order=$(harness_stacking | tr '\n' ' ')
    local upper=$(($1)) lower=$(($2)) i=0 iu=-1 il=-1 id
    for id in $order; do
        ((id == upper)) && iu=$i
        ((id == lower)) && il=$i
        ((i++))
    done
    ((iu >= 0 && il >= 0 && iu > il))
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
# keyboard focus itself.
harness_activate() {
    if harness_wm_running; then
        xdotool windowactivate --sync "$1" >/dev/null 2>&1
    else
        xdotool windowfocus --sync "$1" >/dev/null 2>&1
    fi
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

# Starts a session bus of the test's own, for the harness and the program
# (call before harness_start); harness_stop ends it. xfwm4 needs one: with
# no bus its settings client waits some 25 s before it manages windows.
harness_private_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || harness_fail "dbus-daemon did not start"
    HARNESS_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    HARNESS_BUS_PID=$(sed -n 2p <<<"$out")
    [[ -n "$HARNESS_BUS_ADDRESS" && -n "$HARNESS_BUS_PID" ]] || harness_fail "no session bus: $out"
    export DBUS_SESSION_BUS_ADDRESS=$HARNESS_BUS_ADDRESS HARNESS_DBUS=$HARNESS_BUS_ADDRESS
}

harness_stop_bus() {
    if [[ -n "${HARNESS_BUS_PID:-}" ]]; then kill "$HARNESS_BUS_PID" 2>/dev/null || true; fi
    HARNESS_BUS_PID=
}

# --- What the X server stacks, with or without a window manager ---

# The top-level window (a child of the root: the frame, if the window
# manager drew one) that holds window $1.
harness_toplevel() {
    local id=$(($1)) root parent
    root=$(($(xwininfo -root | awk '/Window id:/{print $4; exit}')))
    while :; do
        parent=$(xwininfo -tree -id "$id" 2>/dev/null | awk '/Parent window id:/{print $4; exit}')
        [[ -n "$parent" ]] || return 1
        ((parent == root)) && { echo "$id"; return 0; }
        id=$((parent))
    done
}

# Whether the X server stacks window $1 above window $2 (their top-level
# windows, top first in xwininfo's list).
harness_server_above() {
    local upper lower i=0 iu=-1 il=-1 id
    upper=$(harness_toplevel "$1") && lower=$(harness_toplevel "$2") || return 1
    for id in $(xwininfo -root -children | awk '/^ +0x[0-9a-f]+/{print $1}'); do
        ((id == upper)) && iu=$i
        ((id == lower)) && il=$i
        ((i++))
    done
    ((iu >= 0 && il >= 0 && iu < il))
}

# The panels' windows (_NET_WM_WINDOW_TYPE_DOCK among the managed windows).
harness_docks() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //; s/,/ /gp'); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK && echo $((id))
    done
    return 0
}

# The strips of a W x H screen that panels reserve, "x y w h" a line: the
# screen outside _NET_WORKAREA, and each panel window's rectangle.
harness_panel_rects() {
    local sw=$1 sh=$2 x y w h id
    read -r x y w h <<<"$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | cut -d, -f1-4 | tr -d ,)"
    if [[ -n "$h" ]]; then
        ((y > 0)) && echo "0 0 $sw $y"
        ((y + h < sh)) && echo "0 $((y + h)) $sw $((sh - y - h))"
        ((x > 0)) && echo "0 0 $x $sh"
        ((x + w < sw)) && echo "$((x + w)) 0 $((sw - x - w)) $sh"
    fi
    for id in $(harness_docks); do harness_is_viewable "$id" && harness_outer "$id"; done
    return 0
}
