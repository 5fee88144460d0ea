# A settings edit followed under Wine: the running copy reads
# %APPDATA%\pauzio\pauzio.ini, as Windows names the folder, and takes an
# edit made there by hand (CR LF lines, as Notepad writes them) while it
# runs: --status tells the next break from the edit on, and the settings
# window, opened afterwards, shows the new value (screenshot kept).
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"

# Runs pauzio.exe with these options; its standard output in $out, without
# Windows' carriage returns.
steer() { out=$(timeout 20 wine "$PAUZIO" "$@" 2>/dev/null | tr -d '\r'); }

# "next break at HH:MM" for a break that many minutes from now, in the
# local time that Wine gives the program; and the minute after, should the
# clock turn between the edit and the check.
next_at() {
    local now
    now=$(date +%s)
    printf 'next break at %s|next break at %s' "$(date -d "@$((now + $1 * 60))" +%H:%M)" \
        "$(date -d "@$((now + $1 * 60 + 60))" +%H:%M)"
}
status_is() {
    steer --status
    [[ $out =~ ^($1)$ ]]
}

wine_desktop_start 1366x768
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
folder=$(winepath -u "$appdata" 2>/dev/null)/pauzio
[[ $folder == /* ]] || harness_fail "no %APPDATA% folder from Wine: '$appdata'"
harness_log "settings in $folder"

wine_run_app "$PAUZIO" --start
main=$(harness_main_window) || exit 1
harness_wait 20 status_is "$(next_at 60)" || harness_fail "no hourly break armed at the start: '$out'"

# The edit by hand, while the program runs: a file and a folder it has
# never seen, in Windows' line endings.
mkdir -p "$folder"
printf '[reminder]\r\ninterval_minutes=20\r\n' >"$folder/pauzio.ini"
edited=$(next_at 20)
harness_wait 20 status_is "$edited" || harness_fail "the edit was not followed: '$out', expected '$edited'"

steer --settings
harness_wait 10 harness_other_window "$main" || harness_fail "no settings window after --settings"
sleep 1
harness_shot settings_after_edit >/dev/null

# The file was read, never written.
[[ "$(cat "$folder/pauzio.ini")" == $'[reminder]\r\ninterval_minutes=20\r' ]] ||
    harness_fail "the settings file changed: $(od -c "$folder/pauzio.ini" | head -3)"
harness_log "a settings edit in %APPDATA% is followed under Wine"
