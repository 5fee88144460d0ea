# The Windows executable's main window and tray under Wine: the title and
# the texts (screenshot kept), Start arms (its caption changes), minimising
# docks the icon in the tray and hides the window, one click on the icon
# leaves it hidden, a double-click brings it back as the active window,
# drawn.
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"
check() { harness_python "$WINE_DIR/../e2e/shot_check.py" "$@"; }

wine_desktop_start 1366x768
wine_run_app "$PAUZIO"
main=$(harness_main_window) || exit 1
[[ "$(xprop -id "$main" WM_CLASS)" == *'"pauzio.exe"'* ]] || harness_fail "the main window is not the Windows program's"
button=$(harness_start_button "$main")
before=$(harness_shot main_window)
harness_click_start "$main"
sleep 0.5
after=$(harness_shot main_window_started)
# shellcheck disable=SC2086
check text-differ "$before" "$after" $button || harness_fail "开始 did not change after a click"

xdotool windowminimize "$main"
harness_wait 10 harness_hidden_in_tray "$main" || harness_fail "minimised, the window is not hidden in the tray"
hidden=$(harness_shot minimised_in_tray)
read -r _ x y w h <<<"$(harness_tray_icons | head -1)"
xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click 1
sleep 1.5
harness_hidden "$main" || harness_fail "one click on the tray icon brought the window back"
harness_double_click_icon
harness_wait 10 harness_restored "$main" || harness_fail "a double-click on the tray icon did not bring the window back"
# Wine maps the window before it draws it: the shot kept shows it drawn.
# shellcheck disable=SC2046
drawn() { check differ "$hidden" "$(harness_shot restored)" $(harness_geometry "$main"); }
harness_wait 5 drawn || harness_fail "the window came back but is not drawn"
harness_log "main window, Start, tray and restore pass under Wine"
