#!/usr/bin/env bash
# Builds the Windows installer with NSIS from the program's folder: writes the
# lists of the files to install and to remove (the uninstaller removes those
# files and no others), then runs makensis on the configured script.
# Usage: installer.sh NSI_FILE FOLDER INSTALL_LIST UNINSTALL_LIST
set -euo pipefail

nsi=$1 folder=$2 install_list=$3 uninstall_list=$4
command -v makensis >/dev/null || {
    echo "installer: makensis is missing (Debian package nsis)" >&2
    exit 1
}

windows_path() { printf '%s' "${1//\//\\}"; }
: >"$install_list"
: >"$uninstall_list"
# Folders first when installing, last when removing.
while read -r dir; do
    echo "SetOutPath \"\$INSTDIR$(windows_path "${dir#.}")\"" >>"$install_list"
    (cd "$folder/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
        echo "File \"$folder/${dir#./}/${file#./}\"" >>"$install_list"
        echo "Delete \"\$INSTDIR$(windows_path "${dir#.}/${file#./}")\"" >>"$uninstall_list"
    done
done < <(cd "$folder" && find . -type d | sort)
(cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    echo "RMDir \"\$INSTDIR$(windows_path "${dir#.}")\"" >>"$uninstall_list"
done
echo "SetOutPath \"\$INSTDIR\"" >>"$install_list"
makensis -V2 -INPUTCHARSET UTF8 "$nsi"
