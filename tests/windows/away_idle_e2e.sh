# away_minutes on Windows under Wine, the idle time from GetLastInputInfo,
# the threshold shortened to 2 s and the hour to 8 s: away_idle_e2e.sh CASE.
#   gone   nobody touches anything after the click on 开始, so the break
#          due at 8 s finds nobody and does not open; a mouse move at 10 s
#          is the return, and the next break comes a whole hour after it;
#   there  the mouse moves over the program's window all along (X input
#          that Wine counts as the last input): the person is never idle and
#          the break opens at the hour.
# Wine counts the pointer's moves over its own windows only, so the moves
# stay inside the main window.
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"

case=${1:-gone}
# case | input until (ms after the click, -1 for always) | back at
cases=(
    "gone  | 0  | 10000"
    "there | -1 | 0"
)
row=$(harness_table_row "$case" "${cases[@]}") || harness_fail "no case $case"
IFS='|' read -r _ input_until back_at <<<"$row"

hour=8000
export PAUZIO_E2E_HOUR_MS=$hour PAUZIO_E2E_AWAY_MS=2000
wine_desktop_start 1366x768
# The person's settings, where the program reads them: %APPDATA%.
appdata=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' ! -path '*/Public/*' | head -1)
[[ -n $appdata ]] || harness_fail "no AppData folder in the Wine prefix"
mkdir -p "$appdata/pauzio"
printf '[reminder]\r\naway_minutes=1\r\n' >"$appdata/pauzio/pauzio.ini"

wine_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
read -r main_x main_y main_w main_h <<<"$(harness_geometry "$main")"
# Somewhere over the main window the pointer is not yet: a move to where it
# already is is no input.
there() { xdotool mousemove $((main_x + 20 + RANDOM % (main_w - 40))) $((main_y + 20 + RANDOM % (main_h - 40))); }
there
harness_click_start "$main"
clicked=$(harness_now_ms)
since() { echo $(($(harness_now_ms) - clicked)); }

if ((input_until < 0)); then
    harness_break_about there "$main" "$clicked" "$hour" 2000 "the click, the mouse moving all along"
    echo "windows_e2e_away_idle $case: passed"
    exit 0
fi

# Nobody there past the threshold: the break due at the hour does not open.
xdotool mousemove 5 5  # off every Wine window: no more input counted
while (($(since) < back_at)); do
    harness_other_window "$main" >/dev/null &&
        harness_fail "a break opened $(since) ms after the click, with nobody there"
    sleep 0.05
done
there
back=$(harness_now_ms)
harness_log "back at $((back - clicked)) ms after the click"
harness_break_about there "$main" "$back" "$hour" 2000 "the return"
echo "windows_e2e_away_idle $case: passed"
