#!/usr/bin/env bash
# Brings the catalogues in assets/translations up to date with the source:
# lupdate adds every new text as unfinished and drops the texts the source
# no longer has. Then translate what it marks unfinished (Qt Linguist, or any
# editor); the build refuses a catalogue with a text missing.
#   tools/translations.sh            update every catalogue
#   tools/translations.sh fr         also start a new one, pauzio_fr.ts (then add
#                                    fr to PAUZIO_LANGUAGES in assets/CMakeLists.txt)
#   tools/translations.sh --check    change nothing: exit code 1 if a catalogue
#                                    is not up to date with the source
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
cd "$root"

# The texts are written with reminder::translate() and translateFixed(), and
# marked in tables with PAUZIO_TEXT().
run_lupdate() {
    "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h \
        -tr-function-alias QT_TRANSLATE_NOOP+=PAUZIO_TEXT,translate+=translateFixed \
        app main_window rest runtime reminder -ts "$@"
}

shopt -s nullglob
catalogues=(assets/translations/pauzio_*.ts)
if [[ ${1:-} == --check ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    stale=0
    for ts in "${catalogues[@]}"; do
        cp "$ts" "$work/"
        run_lupdate "$work/$(basename "$ts")"
        if ! cmp -s "$ts" "$work/$(basename "$ts")"; then
            echo "$ts is not up to date with the source (run tools/translations.sh):" >&2
            diff -u "$ts" "$work/$(basename "$ts")" | sed -n '3,40p' >&2 || true
            stale=1
        fi
    done
    exit $stale
fi
for language in "$@"; do catalogues+=("assets/translations/pauzio_$language.ts"); done
for ts in "${catalogues[@]}"; do
    language=$(basename "$ts" .ts)
    run_lupdate "$ts" -target-language "${language#pauzio_}"
done
