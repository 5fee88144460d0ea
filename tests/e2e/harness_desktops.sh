# Real desktops for the end-to-end tests, each started from its Debian
# packages with no screen: harness_start_desktop NAME; and what can be read
# of any desktop: the X server's stacking, the panels' strips. Part of
# harness.sh, which sources it; harness_stop ends the desktop.
#
# Each desktop runs in a home and XDG folders of its own, on a session bus
# of its own, under setsid so that it stops as one process group. After the
# start, DISPLAY names the X server the program is to use (Xvfb's, or the
# XWayland of a Wayland compositor) and HARNESS_DESKTOP_PID the desktop's
# main process.

HARNESS_DESKTOP_GROUPS=()

# A fresh home and XDG folders, exported for everything started from here.
harness_desktop_home() {
    HARNESS_DESKTOP_DIR=$(mktemp -d)
    mkdir -p "$HARNESS_DESKTOP_DIR"/{home,config,cache,data,runtime}
    chmod 700 "$HARNESS_DESKTOP_DIR/runtime"
    export HOME=$HARNESS_DESKTOP_DIR/home XDG_CONFIG_HOME=$HARNESS_DESKTOP_DIR/config
    export XDG_CACHE_HOME=$HARNESS_DESKTOP_DIR/cache XDG_DATA_HOME=$HARNESS_DESKTOP_DIR/data
    export XDG_RUNTIME_DIR=$HARNESS_DESKTOP_DIR/runtime LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY
}

# Starts "$@" in a process group of its own, output to the desktop's log.
harness_desktop_spawn() {
    setsid "$@" >>"$HARNESS_DESKTOP_DIR/desktop.log" 2>&1 &
    HARNESS_DESKTOP_PID=$!
    HARNESS_DESKTOP_GROUPS+=("$HARNESS_DESKTOP_PID")
}

harness_desktop_log() { tail -5 "$HARNESS_DESKTOP_DIR/desktop.log" 2>/dev/null | tr '\n' ' '; }

# An Xvfb of the given size, as harness_start starts it.
harness_desktop_xvfb() {
    local size=$1 displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset +extension RANDR 3>"$displayfile" >/dev/null 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 30 test -s "$displayfile" || harness_fail "Xvfb did not start"
    export DISPLAY=":$(head -1 "$displayfile")"
    rm -f "$displayfile"
    harness_wait 10 timeout 5 xdpyinfo || harness_fail "Xvfb did not answer"
}

# The first desktop's work area, "x, y, w, h".
harness_workarea() { xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | cut -d, -f1-4; }
harness_workarea_is() { [[ "$(harness_workarea)" == "$1" ]]; }

# The screen's "width height".
harness_screen_size() { xdpyinfo | awk '/dimensions:/{sub("x", " ", $2); print $2}'; }

# tint2's 30-px strip at the bottom of the whole screen, reserved.
harness_tint2_up() {
    local w h
    read -r w h <<<"$(harness_screen_size)"
    [[ -n "$(xdotool search --classname tint2 2>/dev/null)" ]] && harness_workarea_is "0, 0, $w, $((h - 30))"
}

# The Xfce panel's 27-px strip at the top, reserved: on the whole screen,
# or with two monitors known at its start on the one at 0,0 alone.
harness_xfce_panel_up() {
    local w h
    read -r w h <<<"$(harness_screen_size)"
    harness_workarea_is "0, 27, $w, $((h - 27))" || harness_workarea_is "0, 27, 1920, $((h - 27))"
}

# tint2 with its default panel: a 30-px strip at the bottom, taskbar, clock
# and an XEmbed tray.
harness_desktop_tint2() {
    harness_desktop_spawn tint2
    harness_wait 20 harness_tint2_up && return 0
    # On a loaded machine a tint2 started while the window manager was still
    # taking over the screen has kept its strip unreserved: it gets a second
    # start before the test gives up.
    harness_log "tint2's strip not reserved after 20 s (work area $(harness_workarea)), starting it again"
    kill -TERM -- "-$HARNESS_DESKTOP_PID" 2>/dev/null
    harness_wait 5 bash -c "[[ -z \$(xdotool search --classname tint2 2>/dev/null) ]]" || true
    harness_desktop_spawn tint2
    harness_wait 30 harness_tint2_up || harness_fail "tint2 did not reserve its strip: $(harness_desktop_log)"
}

# The X display a Wayland compositor's XWayland listens on, from its log.
harness_xwayland_display() {
    sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p; s/.*Using public X11 display \(:[0-9]*\).*/\1/p' \
        "$HARNESS_DESKTOP_DIR/desktop.log" | tail -1
}

# harness_start_desktop NAME [WIDTHxHEIGHT [two-monitors]]: an X11 desktop
# may run on a larger screen, split into two logical monitors before the
# desktop starts (harness_two_monitors); mutter and KWin on Wayland get two
# real outputs of that size side by side instead, which their XWayland shows
# as two RandR outputs, the left one primary.
harness_start_desktop() {
    local name=$1 size=${2:-1920x1080} monitors=${3:-} outputs=1
    [[ $monitors == two-monitors ]] && outputs=2
    HARNESS_DESKTOP=$name
    harness_desktop_home
    if [[ $name == openbox-trayer ]]; then
        # A bare window manager with no session bus at all.
        export DBUS_SESSION_BUS_ADDRESS=disabled:
    else
        harness_private_bus
    fi
    case "$name" in
    none | xfce | openbox-tint2 | openbox-trayer | mutter-x11 | gnome-shell-x11 | kwin-x11) harness_desktop_xvfb "$size" ;;
    esac
    case "$name" in
    none | xfce | openbox-tint2 | openbox-trayer | mutter-x11 | gnome-shell-x11 | kwin-x11)
        [[ $monitors == two-monitors ]] && harness_two_monitors
        ;;
    mutter-wayland | kwin-wayland) ;;
    *) [[ $monitors == two-monitors ]] && harness_fail "$name cannot show two monitors here" ;;
    esac
    case "$name" in
    none) ;;
    xfce)
        harness_desktop_spawn xfsettingsd --no-daemon --sm-client-disable
        harness_desktop_spawn xfwm4 --compositor=off --sm-client-disable
        harness_wait 30 harness_wm_running || harness_fail "xfwm4 did not start: $(harness_desktop_log)"
        harness_desktop_spawn xfce4-panel --sm-client-disable
        harness_wait 30 harness_xfce_panel_up ||
            harness_fail "xfce4-panel did not reserve its strip: $(harness_desktop_log)"
        ;;
    openbox-tint2)
        harness_desktop_spawn openbox --sm-disable
        harness_wait 30 harness_wm_running || harness_fail "openbox did not start: $(harness_desktop_log)"
        harness_desktop_tint2
        ;;
    openbox-trayer)
        harness_desktop_spawn openbox --sm-disable
        harness_wait 30 harness_wm_running || harness_fail "openbox did not start: $(harness_desktop_log)"
        harness_start_tray
        ;;
    mutter-x11)
        harness_desktop_spawn mutter --x11 --replace --sm-disable
        harness_wait 30 harness_wm_running || harness_fail "mutter did not start: $(harness_desktop_log)"
        ;;
    gnome-shell-x11)
        # Its banner "Screen Lock disabled" (no display manager here) comes
        # once per home, at the first start: this home has had it already,
        # so it does not sit over the screen in a test.
        mkdir -p "$XDG_DATA_HOME/gnome-shell"
        : >"$XDG_DATA_HOME/gnome-shell/lock-warning-shown"
        # Without a system bus it dies at start: the session bus stands in.
        DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS harness_desktop_spawn gnome-shell --x11 --replace --sm-disable
        harness_wait 60 harness_workarea_is "0, 32, 1920, 1048" ||
            harness_fail "gnome-shell did not reserve its top bar: $(harness_desktop_log)"
        # It opens in the Overview; Escape leaves it.
        harness_gnome_shell_leave_overview
        ;;
    kwin-x11)
        harness_desktop_spawn kwin_x11 --replace
        harness_wait 30 harness_wm_running || harness_fail "kwin_x11 did not start: $(harness_desktop_log)"
        harness_desktop_tint2
        ;;
    weston)
        printf '[core]\nxwayland=true\n' >"$HARNESS_DESKTOP_DIR/weston.ini"
        harness_desktop_spawn weston --config="$HARNESS_DESKTOP_DIR/weston.ini" --backend=headless-backend.so \
            --use-pixman --width=1920 --height=1080 --socket=pauzio-wayland --xwayland --debug
        harness_wayland_up
        ;;
    mutter-wayland)
        local monitor=(--virtual-monitor "$size")
        ((outputs == 2)) && monitor+=(--virtual-monitor "$size")
        DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS harness_desktop_spawn mutter --wayland --headless \
            "${monitor[@]}" --wayland-display=pauzio-wayland --sm-disable
        harness_wait 30 harness_mutter_xauthority || harness_fail "no XWayland authority from mutter: $(harness_desktop_log)"
        XAUTHORITY=$(harness_mutter_xauthority)
        export XAUTHORITY
        harness_wayland_up
        ;;
    kwin-wayland)
        # Its file capability is refused here: a plain copy runs.
        cp /usr/bin/kwin_wayland "$HARNESS_DESKTOP_DIR/kwin_wayland"
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 harness_desktop_spawn "$HARNESS_DESKTOP_DIR/kwin_wayland" --virtual \
            --xwayland --output-count "$outputs" --width "${size%x*}" --height "${size#*x}" --socket pauzio-wayland \
            --no-lockscreen
        harness_wayland_up
        ;;
    *) harness_fail "unknown desktop $name" ;;
    esac
    harness_log "desktop $name up on $DISPLAY"
}

# The display of the Xwayland that the compositor started, from its
# command line.
harness_child_xwayland() {
    local pid
    for pid in $(pgrep -s "$HARNESS_DESKTOP_PID" -x Xwayland); do
        tr '\0' '\n' <"/proc/$pid/cmdline" | grep -m1 '^:[0-9]*$'
    done | head -1
}

harness_mutter_xauthority() {
    local files
    files=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*") || return 1
    head -1 <<<"$files"
}

harness_xwayland_known() { [[ -n "$(harness_xwayland_display)$(harness_child_xwayland)" ]]; }

# Waits for the Wayland compositor's socket and its XWayland's display.
harness_wayland_up() {
    harness_wait 30 test -S "$XDG_RUNTIME_DIR/pauzio-wayland" ||
        harness_fail "$HARNESS_DESKTOP has no Wayland socket: $(harness_desktop_log)"
    harness_wait 30 harness_xwayland_known || harness_fail "$HARNESS_DESKTOP has no XWayland: $(harness_desktop_log)"
    DISPLAY=$(harness_xwayland_display)
    [[ -n "$DISPLAY" ]] || DISPLAY=$(harness_child_xwayland)
    export DISPLAY WAYLAND_DISPLAY=pauzio-wayland
    harness_wait 30 timeout 5 xdpyinfo || harness_fail "XWayland on $DISPLAY does not answer: $(harness_desktop_log)"
}

# A screenshot of the whole screen, every output, into the file $1: KWin on
# Wayland takes it itself (over D-Bus, into a file of its own choosing);
# mutter's XWayland root cannot be read, and weston's needs its own tool.
harness_desktop_shot() {
    local file=$1 taken
    case "${HARNESS_DESKTOP:-}" in
    kwin-wayland)
        taken=$(dbus-send --session --print-reply --dest=org.kde.KWin /Screenshot \
            org.kde.kwin.Screenshot.screenshotFullscreen 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p')
        [[ -n "$taken" && -f "$taken" ]] || return 1
        mv "$taken" "$file"
        ;;
    mutter-wayland | weston) return 1 ;;
    *) import -window root "$file" ;;
    esac
}

# Asks the compositor to paint every output anew (KWin: its configuration
# reloaded); elsewhere nothing is needed.
harness_desktop_repaint() {
    [[ "${HARNESS_DESKTOP:-}" == kwin-wayland ]] || return 0
    dbus-send --session --print-reply --dest=org.kde.KWin /KWin org.kde.KWin.reconfigure >/dev/null ||
        harness_fail "KWin did not take a reconfigure"
    sleep 0.5
}

harness_gnome_shell_overview() {
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Get \
        string:org.gnome.Shell string:OverviewActive 2>/dev/null | grep -q 'boolean true'
}

harness_gnome_shell_overview_left() { ! harness_gnome_shell_overview; }

harness_gnome_shell_leave_overview() {
    harness_wait 10 harness_gnome_shell_overview || true
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Set \
        string:org.gnome.Shell string:OverviewActive variant:boolean:false >/dev/null 2>&1
    harness_wait 10 harness_gnome_shell_overview_left || harness_fail "gnome-shell stays in the Overview"
}

# Whether a StatusNotifierItem host (the Xfce panel's tray) is registered
# with the session's watcher, so that an icon shown now is hosted.
harness_sni_host_ready() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

# Ends each desktop process group: its main process first with TERM (a
# compositor that is killed with its group leaves stale X lock files), then
# what is left of the group.
harness_stop_desktop() {
    local group
    for group in "${HARNESS_DESKTOP_GROUPS[@]}"; do kill -TERM "$group" 2>/dev/null || true; done
    for group in "${HARNESS_DESKTOP_GROUPS[@]}"; do
        harness_wait 3 harness_ended "$group" || true
        kill -TERM -- "-$group" 2>/dev/null || true
    done
    for group in "${HARNESS_DESKTOP_GROUPS[@]}"; do
        sleep 0.2
        kill -KILL -- "-$group" 2>/dev/null || true
        wait "$group" 2>/dev/null || true
    done
    HARNESS_DESKTOP_GROUPS=()
    [[ -n "${HARNESS_DESKTOP_DIR:-}" ]] && rm -rf "$HARNESS_DESKTOP_DIR"
    HARNESS_DESKTOP_DIR=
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

# The root window's children as the X server stacks them, top first.
harness_server_stacking() { xwininfo -root -children | awk '/^ +0x[0-9a-f]+/{print $1}'; }

# Whether the X server stacks window $1 above window $2 (their top-level
# windows).
harness_server_above() {
    local upper lower i=0 iu=-1 il=-1 id
    upper=$(harness_toplevel "$1") && lower=$(harness_toplevel "$2") || return 1
    for id in $(harness_server_stacking); do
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
    read -r x y w h <<<"$(harness_workarea | tr -d ,)"
    if [[ -n "$h" ]]; then
        ((y > 0)) && echo "0 0 $sw $y"
        ((y + h < sh)) && echo "0 $((y + h)) $sw $((sh - y - h))"
        ((x > 0)) && echo "0 0 $x $sh"
        ((x + w < sw)) && echo "$((x + w)) 0 $((sw - x - w)) $sh"
    fi
    for id in $(harness_docks); do harness_is_viewable "$id" && harness_outer "$id"; done
    return 0
}
