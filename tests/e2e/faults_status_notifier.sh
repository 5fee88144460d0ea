# A StatusNotifierItem tray instead of XEmbed: a private session bus with
# a test watcher (fixtures/sni_watcher.py) and no trayer. Minimising hides
# the window and registers an item with the watcher; the item's Activate
# (what a panel calls on a click) brings the window back mapped and normal.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"

harness_dbus_python
work=$(mktemp -d)
harness_private_bus
cleanup() { harness_stop; rm -rf "$work"; }
export PAUZIO_TRAY=none
trap cleanup EXIT
harness_start 1920x1080

items=$work/items
: >"$items"
"$py" "$here/fixtures/sni_watcher.py" "$items" >"$work/watcher.log" 2>&1 &
HARNESS_PIDS+=($!)
harness_wait 10 harness_bus_name_owned session org.kde.StatusNotifierWatcher || harness_fail "the watcher did not start: $(cat "$work/watcher.log")"

harness_run_app "$PAUZIO"
window=$(harness_main_window) || exit 1
xdotool windowminimize "$window"
item_registered() { [[ -s "$items" ]]; }
harness_wait 5 item_registered || harness_fail "minimised: no item registered with the watcher"
harness_wait 5 harness_hidden "$window" ||
    harness_fail "minimised with a StatusNotifier tray: map state $(harness_map_state "$window"), $(harness_net_wm_state "$window")"
read -r service path <<<"$(head -1 "$items")"
harness_log "item $service $path"

# The item answers on the bus and carries a tooltip.
dbus-send --session --print-reply --dest="$service" "$path" org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierItem string:ToolTip >"$work/tooltip" 2>&1 ||
    harness_fail "the item has no ToolTip: $(cat "$work/tooltip")"
grep -qF "$MAIN_TITLE" "$work/tooltip" || harness_fail "the item's tooltip lacks the title: $(cat "$work/tooltip")"

dbus-send --session --type=method_call --dest="$service" "$path" org.kde.StatusNotifierItem.Activate int32:0 int32:0 ||
    harness_fail "Activate could not be called"
normal() { harness_is_viewable "$window" && ! harness_net_wm_state "$window" | grep -q _NET_WM_STATE_HIDDEN &&
    xprop -id "$window" WM_STATE | grep -q 'window state: Normal'; }
harness_wait 5 normal ||
    harness_fail "Activate: map state $(harness_map_state "$window"), $(harness_net_wm_state "$window"), $(xprop -id "$window" WM_STATE | tr '\n' ' ')"
harness_shot faults_status_notifier_restored >/dev/null

wmctrl -i -c "$window"
harness_expect_exit 0 10
echo "faults_status_notifier: passed"
