# A real desktop for end-to-end tests: Xvfb, openbox (or another window
# manager) and trayer (an XEmbed tray). Source it, then call
# harness_start [WIDTHxHEIGHT]; harness_stop runs on exit.
#
# Environment: PAUZIO_WM (openbox|xfwm4), PAUZIO_TRAY (trayer|none),
# PAUZIO_SHOTS (a folder to keep screenshots in).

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

harness_tray_running() { xprop -root | grep -q "^_NET_SYSTEM_TRAY" || xwininfo -root -tree | grep -qi trayer; }

harness_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
        --transparent false --tint 0x404040 >/dev/null 2>&1 &
    HARNESS_TRAY_PID=$!
    HARNESS_PIDS+=($HARNESS_TRAY_PID)
    harness_wait 30 harness_tray_owned || harness_fail "trayer did not start"
}

# The XEmbed tray selection of screen 0 has an owner.
harness_tray_owned() {
    python3 - <<'PY' 2>/dev/null || xdotool search --classname trayer >/dev/null
import subprocess, sys
sys.exit(0 if subprocess.run(["xdotool", "search", "--classname", "trayer"], capture_output=True).stdout.strip() else 1)
PY
}

harness_stop() {
    local pid
    for pid in "${HARNESS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${HARNESS_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    HARNESS_PIDS=()
    [[ -n "${HARNESS_WM_LOG:-}" ]] && rm -f "$HARNESS_WM_LOG"
    HARNESS_WM_LOG=""
}

# Starts the program in the background; its pid is in APP_PID.
harness_run_app() {
    "$@" >"${HARNESS_APP_LOG:-/dev/null}" 2>&1 &
    APP_PID=$!
}

# The X window id of a mapped window with this exact title.
harness_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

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

# Whether window $1 has the keyboard focus.
harness_focus_is() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$(($1))" ]]; }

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
# windows, top first in xwininfo's list): also for a window that no window
# manager lists.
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
