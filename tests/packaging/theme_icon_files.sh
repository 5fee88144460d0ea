#!/usr/bin/env bash
# Checks the theme icons the install tree carries: each PNG at its size, with
# alpha. (The ICO and the JPEG that the program embeds are checked by the
# unit test picture_decoding_test, on the embedded bytes.)
# Usage: theme_icon_files.sh PYTHON ASSETS_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

python=$1 assets=$2
[[ -x "$python" ]] || pkg_fail "$python not found (Debian package python3)"
"$python" -c "import PIL" 2>/dev/null || pkg_fail "$python cannot import PIL (Debian package python3-pil)"

"$python" "$assets/tools/make_icon.py" --check || pkg_fail "the theme icons do not match"
