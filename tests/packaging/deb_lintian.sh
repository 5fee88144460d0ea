#!/usr/bin/env bash
# lintian on the Debian package that deb_package built: no error and no
# warning at its default level. (None is overridden; a tag wrong for Pauzio
# would be, with its reason, in usr/share/lintian/overrides/pauzio of the
# package.) lintian does not read the copyright file's
# machine-readable format in a binary package; python3-debian's parser does,
# strictly, and it must find the licence of every file.
# Usage: deb_lintian.sh PYTHON DEB_DIR VERSION WORK_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

python=$1 dir=$2 version=$3 work=$4
command -v lintian >/dev/null 2>&1 || pkg_skip "lintian not found (Debian package lintian)"
pkg_need dpkg-deb dpkg
deb="$dir/pauzio_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || pkg_fail "no $deb; the test deb_package builds it"
rm -rf "$work" && mkdir -p "$work" || pkg_fail "cannot create $work"

# lintian warns that it runs as root; that line is not a tag.
report=$(lintian --fail-on error,warning "$deb" 2>&1)
code=$?
[[ -n "$report" ]] && echo "$report"
((code == 0)) || pkg_fail "lintian exited with $code"
if grep -Eq '^[EW]: ' <<<"$report"; then
    pkg_fail "lintian reported errors or warnings"
fi

dpkg-deb -x "$deb" "$work/tree" || pkg_fail "dpkg-deb -x failed"
# Both manual pages are in the package, and man renders each, in a UTF-8
# locale and in an ASCII one, without a warning (lintian reads them too).
pkg_need man man-db
for page in usr/share/man/man1/pauzio.1.gz usr/share/man/zh_CN/man1/pauzio.1.gz; do
    [[ -f "$work/tree/$page" ]] || pkg_fail "the package has no /$page"
    for locale in C.UTF-8 C; do
        LC_ALL=$locale MANWIDTH=80 man --warnings -l "$work/tree/$page" >/dev/null 2>"$work/man.err" ||
            pkg_fail "man -l /$page failed in the $locale locale"
        [[ -s "$work/man.err" ]] && pkg_fail "man -l /$page in the $locale locale warns: $(cat "$work/man.err")"
    done
done
copyright="$work/tree/usr/share/doc/pauzio/copyright"
[[ -f "$copyright" ]] || pkg_fail "the package has no /usr/share/doc/pauzio/copyright"
"$python" -c 'import debian.copyright' 2>/dev/null || pkg_fail "$python cannot import debian.copyright (Debian package python3-debian)"
"$python" - "$copyright" "$work/tree" <<'PY' || pkg_fail "the copyright file is not a complete machine-readable copyright file"
import os
import sys

from debian import copyright

with open(sys.argv[1], encoding="utf-8") as f:
    parsed = copyright.Copyright(f, strict=True)
if not parsed.header.upstream_name or not parsed.header.upstream_contact:
    sys.exit("the header lacks Upstream-Name or Upstream-Contact")
for top, _, files in os.walk(sys.argv[2]):
    for name in files:
        path = os.path.relpath(os.path.join(top, name), sys.argv[2])
        paragraph = parsed.find_files_paragraph(path)
        if paragraph is None or not paragraph.copyright or not paragraph.license.text.strip():
            sys.exit(f"{path}: no Files paragraph with a copyright and a licence text")
print(f"copyright: machine-readable, {parsed.header.upstream_name}, {len(list(parsed.all_files_paragraphs()))} Files paragraph(s)")
PY
echo "$(basename "$deb"): lintian is clean"
