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
}
trap wine_desktop_stop EXIT

wine_desktop_start() {
    harness_start "${1:-1366x768}"
    wine_prefix_start || harness_fail "no Wine prefix"
}

# Starts a Windows program in the background; the Windows process is this
# very process (its windows carry its pid), so APP_PID finds them.
wine_run_app() { harness_run_app wine "$@"; }

# The X windows of a Windows program of the given class (its file name).
wine_windows_of() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null; }
