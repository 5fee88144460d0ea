#!/usr/bin/env bash
# Validates the desktop entry against the freedesktop Desktop Entry rules.
# Usage: desktop_entry_valid.sh DESKTOP_FILE
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

desktop=$1
[[ -f "$desktop" ]] || pkg_fail "no desktop entry at $desktop"
command -v desktop-file-validate >/dev/null 2>&1 ||
    pkg_skip "desktop-file-validate not found (Debian package desktop-file-utils)"

output=$(desktop-file-validate "$desktop" 2>&1)
code=$?
[[ -n "$output" ]] && echo "$output"
# It exits 0 on warnings; a warning is still something to fix, hints are not.
((code == 0)) || pkg_fail "desktop-file-validate exited with $code"
if grep -Eq '(error|warning):' <<<"$output"; then
    pkg_fail "desktop-file-validate reported problems"
fi
echo "$desktop is valid"
