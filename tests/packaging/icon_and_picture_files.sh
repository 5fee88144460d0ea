#!/usr/bin/env bash
# Runs the asset checkers: the ICO layout and the theme PNG sizes, and the
# JPEG marker sequence of the break picture.
# Usage: icon_and_picture_files.sh PYTHON ASSETS_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

python=$1 assets=$2
[[ -x "$python" ]] || pkg_fail "$python not found (Debian package python3)"
"$python" -c "import PIL" 2>/dev/null || pkg_fail "$python cannot import PIL (Debian package python3-pil)"

status=0
"$python" "$assets/tools/make_icon.py" --check || status=1
"$python" "$assets/tools/check_jpeg.py" "$assets/rest_chart.jpg" || status=1
((status == 0)) || pkg_fail "asset checks reported problems"
