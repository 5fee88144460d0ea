# The end-to-end tests' one library: a real desktop (Xvfb, openbox or
# another window manager, and trayer, an XEmbed tray), the program's
# windows found and measured, and the steps the tests share. Source it,
# then call harness_start [WIDTHxHEIGHT]; harness_stop runs on exit.
#
# Environment: PAUZIO_WM (openbox|xfwm4|refuse-full-screen), PAUZIO_TRAY (trayer|none),
# PAUZIO_SHOTS (a folder to keep screenshots in), HARNESS_BACKGROUND (a colour
# the desktop's background is drawn in once it is up, as a desktop draws its
# wallpaper; unset: the bare server's root, never drawn again),
# HARNESS_OPENBOX_CONFIG (an rc.xml for openbox instead of the system's).

HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The windows' sizes and the button's place: MAIN_TITLE, MAIN_W, START_X, LABEL_W...
source "$HARNESS_DIR/layout.env"
# The rest of the library: the tray, stacking, pixels and the steps the
# tests share; and real desktops (harness_start_desktop: Xfce, GNOME, KDE,
# Wayland compositors).
source "$HARNESS_DIR/harness_steps.sh"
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
        mkdir -p "$PAUZIO_SHOTS" && import -window root "$PAUZIO_SHOTS/failure-$(date +%s%N).png" 2>/dev/null || true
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

# A display number that no X server runs on, or will while this test runs,
# in HARNESS_DISPLAY: its lock file /tmp/.X<n>-lock is made here as a
# server makes it, whole at once and naming this script's process, so a
# server started meanwhile (Xvfb -displayfd takes the first number with no
# lock, a compositor's XWayland too) passes over the number. harness_stop
# removes it; one left by a script that was killed names a process that is
# gone, which a server takes for stale.
HARNESS_DISPLAY_LOCKS=()
harness_reserve_display() {
    local n lock staged
    staged=$(mktemp /tmp/.pauzio-display-lock.XXXXXX) || return 1
    # Readable by every user, as a server's own: one that cannot read it gives up.
    printf '%10d\n' "$$" >"$staged" && chmod 444 "$staged"
    for n in $(seq 50 250); do
        lock=/tmp/.X$n-lock
        [[ -e /tmp/.X11-unix/X$n ]] && continue
        # ln fails where the lock is there already: taken by a server, or
        # by another test.
        if ln "$staged" "$lock" 2>/dev/null; then
            rm -f "$staged"
            HARNESS_DISPLAY_LOCKS+=("$lock")
            HARNESS_DISPLAY=$n
            return 0
        fi
    done
    rm -f "$staged"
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
    harness_wait 10 timeout 5 xdpyinfo || harness_fail "Xvfb did not answer"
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
    # Xvfb forks its keymap compiler as it starts, which leaves every page of
    # its frame buffer copy-on-write: the first drawing over the whole screen
    # then takes a fault on each page (2,000 at 1080p, 8,100 at 4K), a cost
    # no desktop in use still has once its wallpaper is drawn.
    if [[ -n "${HARNESS_BACKGROUND:-}" ]]; then
        xsetroot -solid "$HARNESS_BACKGROUND" || harness_fail "the background could not be drawn"
    fi
}

harness_start_wm() {
    HARNESS_WM_LOG=${HARNESS_WM_LOG:-$(mktemp)}
    case "${PAUZIO_WM:-openbox}" in
    openbox) openbox --sm-disable ${HARNESS_OPENBOX_CONFIG:+--config-file "$HARNESS_OPENBOX_CONFIG"} >>"$HARNESS_WM_LOG" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >>"$HARNESS_WM_LOG" 2>&1 & ;;
    # A window manager that never shows a full-screen window.
    refuse-full-screen) "$PAUZIO_KEYBOARD_PROBE" refuse-full-screen >>"$HARNESS_WM_LOG" 2>&1 & ;;
    *) harness_fail "unknown window manager ${PAUZIO_WM}" ;;
    esac
    HARNESS_WM_PID=$!
    HARNESS_PIDS+=($HARNESS_WM_PID)
}

# Bounded: an X server busy starting a window manager may hold a request.
harness_wm_running() { timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

harness_start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 --SetDockType true \
        --transparent false --tint 0x404040 >/dev/null 2>&1 &
    HARNESS_TRAY_PID=$!
    HARNESS_PIDS+=($HARNESS_TRAY_PID)
    harness_wait 30 harness_tray_owned || harness_fail "trayer did not start"
}

# trayer's window is up (it takes the tray selection as it starts).
harness_tray_owned() { [[ -n "$(xdotool search --classname trayer 2>/dev/null)" ]]; }

# Whether process $1 has ended (a child not yet waited for stays a zombie).
harness_ended() { ! kill -0 "$1" 2>/dev/null || [[ $(ps -o stat= -p "$1") == Z* ]]; }

harness_stop() {
    local pid lock
    harness_stop_desktop
    for pid in "${HARNESS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    # A process that does not end on TERM within a few seconds is killed:
    # waiting on it would hang the test until its time-out.
    for pid in "${HARNESS_PIDS[@]}"; do
        harness_wait 5 harness_ended "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
    done
    HARNESS_PIDS=()
    for lock in "${HARNESS_DISPLAY_LOCKS[@]}"; do rm -f "$lock"; done
    HARNESS_DISPLAY_LOCKS=()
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
    harness_wait 5 harness_active_is "$window" || harness_activate "$window"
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

# A Python 3 with D-Bus and GLib bindings (Debian's: python3-dbus, python3-gi)
# in $py, for the stand-in services on the bus.
harness_dbus_python() {
    py=
    local candidate
    for candidate in python3 /usr/bin/python3; do
        if "$candidate" -c 'import dbus, gi' 2>/dev/null; then py=$candidate; return 0; fi
    done
    harness_fail "no python3 with python3-dbus and python3-gi"
}

# Whether a name is owned on the bus: harness_bus_name_owned session|system NAME.
harness_bus_name_owned() {
    dbus-send "--$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true'
}

# A settings file for the program: harness_settings CONFIG_HOME LINE...
# writes the lines under [reminder] in CONFIG_HOME/pauzio/pauzio.conf.
harness_settings() {
    local home=$1; shift
    mkdir -p "$home/pauzio"
    printf '[reminder]\n' >"$home/pauzio/pauzio.conf"
    printf '%s\n' "$@" >>"$home/pauzio/pauzio.conf"
}

harness_stop_bus() {
    if [[ -n "${HARNESS_BUS_PID:-}" ]]; then kill "$HARNESS_BUS_PID" 2>/dev/null || true; fi
    HARNESS_BUS_PID=
}
