# The installer under Wine, silent both ways (/S), as one person with no
# administrator rights: the program lands under the person's own programs
# folder with a Start-menu shortcut and an entry in the installed programs,
# and runs from there (its login start turned on); the uninstaller takes
# the program, the shortcut, the entry and the Run value away again.
set -uo pipefail
source "$(dirname "$0")/wine_desktop.sh"
wine_desktop_start 1024x768

# A Windows folder of the prefix's user, as a path of this machine.
unix_of() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pauzio'
has_key() { wine reg query "$@" >/dev/null 2>&1; }

programs=$(unix_of LOCALAPPDATA)/Programs/Pauzio
shortcut=$(unix_of APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Pauzio.lnk
[[ -n $programs && ! -e $programs ]] || harness_fail "no clean programs folder: '$programs'"

timeout 120 wine "$PAUZIO_SETUP" /S
code=$?
((code == 0)) || harness_fail "the silent install ended with $code"
[[ -f $programs/pauzio.exe && -f $programs/uninstall.exe && -f $programs/platforms/qwindows.dll ]] ||
    harness_fail "the program is not in $programs: $(find "$programs" -maxdepth 1 2>&1 | tr '\n' ' ')"
[[ -f $shortcut ]] || harness_fail "no Start-menu shortcut at $shortcut"
has_key "$uninstall_key" /v UninstallString || harness_fail "no entry in the installed programs"

installed=$(wine_path "$programs")\\pauzio.exe
out=$(timeout 30 wine "$installed" --autostart on 2>&1 | tr -d '\r')
[[ $out == *"Pauzio starts at login"* ]] || harness_fail "the installed program did not turn on its login start: $out"
has_key "$run_key" /v Pauzio || harness_fail "no Run value after --autostart on"

timeout 120 wine "$programs/uninstall.exe" /S
# The uninstaller runs from a copy of itself and ends after the launch.
gone() { [[ ! -e $programs ]]; }
harness_wait 60 gone || harness_fail "the uninstaller left $(find "$programs" | tr '\n' ' ')"
[[ ! -e $shortcut ]] || harness_fail "the uninstaller left the shortcut"
has_key "$run_key" /v Pauzio && harness_fail "the uninstaller left the Run value"
has_key "$uninstall_key" && harness_fail "the uninstaller left the installed programs' entry"
harness_log "installed and uninstalled silently, per user, under Wine"
