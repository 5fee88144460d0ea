#!/usr/bin/env bash
# Validates the AppStream metadata offline, pedantic hints included: any
# issue fails but the pedantic hints accepted below, each with its reason.
# What software centres show is checked as well: a release with its date,
# a content rating, and screenshots whose addresses name PNG files of this
# repository (on its main branch) of the size the metadata states, small
# enough to load quickly.
# Usage: metainfo_valid.sh METAINFO_FILE SOURCE_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

metainfo=$1 source=$2
[[ -f "$metainfo" ]] || pkg_fail "no metainfo at $metainfo"
pkg_need appstreamcli appstream
pkg_need identify imagemagick

# Pedantic hints that are wrong for Pauzio: tag, then the reason.
declare -A accepted=(
    [cid-contains-uppercase-letter]="the ID is reverse-DNS with the program's name capitalised, as Flathub names applications; it is also the name of the desktop entry and of the autostart entries already written, which a new ID would orphan"
)

report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1)
code=$?
echo "$report"
((code == 0)) || pkg_fail "appstreamcli rejected $metainfo"
status=0
problem() { echo "problem: $*" >&2; status=1; }
while read -r severity _ tag _; do
    if [[ "$severity" == P: && -n "${accepted[$tag]:-}" ]]; then
        echo "accepted: $tag (${accepted[$tag]})"
    else
        problem "appstreamcli: $severity $tag"
    fi
done < <(grep -E '^[EWIP]: ' <<<"$report")

# What a software centre shows; each of these elements sits on a line of its own.
grep -qE '<release version="[^"]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$metainfo" || problem "no release with a date"
grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || problem "no OARS content rating"
grep -q '<screenshot type="default">' "$metainfo" || problem "no default screenshot"

prefix=https://raw.githubusercontent.com/pauzio/pauzio/main/
shots=0
while read -r width height url; do
    shots=$((shots + 1))
    [[ "$url" == "$prefix"* ]] || { problem "screenshot $url is not a file of the repository's main branch"; continue; }
    file="$source/${url#"$prefix"}"
    [[ -f "$file" ]] || { problem "screenshot $url: no ${url#"$prefix"} in the repository"; continue; }
    got=$(identify -format '%m %w %h' "$file" 2>/dev/null)
    [[ "$got" == "PNG $width $height" ]] || problem "${url#"$prefix"} is '$got', the metadata says 'PNG $width $height'"
    size=$(stat -c %s "$file")
    ((size < 300 * 1024)) || problem "${url#"$prefix"} is $((size / 1024)) kB; keep screenshots under 300 kB"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
((shots >= 2)) || problem "$shots screenshots with width and height; want the main window and a break"

((status == 0)) || pkg_fail "$metainfo has problems (see above)"
echo "$metainfo: valid, pedantic hints included; $shots screenshots in the repository"
