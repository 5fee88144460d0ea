# The Windows executable on a desktop under Wine: the end-to-end harness's
# X server, openbox and trayer (Wine docks its tray icons there through
# XEmbed), and a Wine prefix of the test's own. Source it, then call
# wine_desktop_start [WIDTHxHEIGHT]; everything ends with the script.
WINE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$WINE_DIR/../e2e/harness.sh"
source "$WINE_DIR/wine_env.sh"

wine_desktop_stop() {
    harness_stop
    wine_prefix_stop
    [[ -n ${HARNESS_OPENBOX_CONFIG:-} ]] && rm -f "$HARNESS_OPENBOX_CONFIG"
}
trap wine_desktop_stop EXIT

# Wine 8 has no way to ask the window manager for the X focus: a Windows
# program's SetForegroundWindow changes Wine's foreground window, not the
# X server's focus, and openbox gives none to a new window without a taskbar
# entry (the rest window's tool-window style). On Windows the foreground
# call is enough; here the program's windows get the focus openbox would
# give a window the person asked for, which is what Windows grants a
# program allowed to take the foreground.
wine_openbox_config() {
    local config=$1
    sed '/^<applications>/a <application class="pauzio*.exe"><focus>yes</focus></application>' \
        /etc/xdg/openbox/rc.xml >"$config"
    grep -q 'class="pauzio' "$config"
}

wine_desktop_start() {
    if [[ ${PAUZIO_WM:-openbox} == openbox ]]; then
        HARNESS_OPENBOX_CONFIG=$(mktemp "${TMPDIR:-/tmp}/pauzio-openbox.XXXXXX")
        wine_openbox_config "$HARNESS_OPENBOX_CONFIG" || harness_fail "no openbox configuration to start from"
    fi
    harness_start "${1:-1366x768}"
    wine_prefix_start || harness_fail "no Wine prefix"
}

# Starts a Windows program in the background; the Windows process is this
# very process (its windows carry its pid), so APP_PID finds them.
wine_run_app() { harness_run_app wine "$@"; }

# The X windows of a Windows program of the given class (its file name).
wine_windows_of() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null; }
