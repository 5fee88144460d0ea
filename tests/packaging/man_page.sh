#!/usr/bin/env bash
# The manual pages the build writes from `pauzio --help`, the English one
# and the Chinese one (from --help under zh_CN): man renders each without a
# warning, in a UTF-8 locale and in an ASCII one; whatis can read its NAME;
# rendered, it says word for word what --help says (the Chinese one
# character for character, as its lines break between characters); and
# every option of --help is an item of the page. The converter runs on made-up
# help texts too: one with more than --help has today (another option, a
# section of its own, blocks kept verbatim, text that roff would misread),
# which must come out the same way, and ones that leave the layout, which
# must stop with a message that says where.
# Usage: man_page.sh PROGRAM MAN_PAGE CHINESE_MAN_PAGE PYTHON CONVERTER WORK_DIR
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

program=$1 page=$2 page_zh=$3 python=$4 converter=$5 work=$6
pkg_need man man-db
pkg_need lexgrog man-db
[[ -f "$page" ]] || pkg_fail "no manual page at $page (built by the target pauzio_man_page)"
[[ -f "$page_zh" ]] || pkg_fail "no Chinese manual page at $page_zh (built by the target pauzio_man_page)"
rm -rf "$work" && mkdir -p "$work" || pkg_fail "cannot create $work"

status=0
problem() { echo "problem: $*" >&2; status=1; }

# The words of a text, one a line.
words() { tr -s ' \t' '\n\n' | sed '/^$/d'; }

# The characters of a text, without its spaces and line breaks.
characters() { tr -d ' \t\n'; }

# The item lines of the options section (OPTIONS, or 选项).
option_tags() { sed -n '/^\(OPTIONS\|选项\)$/,/^[^ ]/s/^    \(-.*\)$/\1/p' "$1"; }

# check_page PAGE HELP_TEXT_FILE [NAME]: the checks above, for one page and
# the help text it was written from; "words" or "characters" compared.
check_page() {
    local page=$1 help=$2 name=${3:-${1##*/}} locale rendered tag option
    for locale in C.UTF-8 C; do
        rendered="$work/$name.$locale.txt"
        LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" >"$rendered" 2>"$rendered.err" ||
            problem "$name: man -l exited with $? in the $locale locale"
        [[ -s "$rendered.err" ]] && problem "$name: man --warnings in the $locale locale:"$'\n'"$(cat "$rendered.err")"
    done
    lexgrog "$page" >/dev/null || problem "$name: whatis cannot read its NAME (lexgrog)"

    rendered="$work/$name.C.UTF-8.txt"
    # Word for word (a Chinese text: character for character), less the
    # header and footer lines man adds.
    local each=words
    [[ "$(head -n 1 "$help")" == NAME ]] || each=characters
    if ! diff -u <($each <"$help") <(sed '/^$/d' "$rendered" | sed '1d;$d' | $each) >"$work/$name.diff"; then
        problem "$name: the rendered page does not say what the help text says (- help, + page):"$'\n'"$(cat "$work/$name.diff")"
    fi
    # Each option line of OPTIONS is a line of the page, and its options are
    # words of it.
    while IFS= read -r tag; do
        grep -qxF "       $tag" "$rendered" || problem "$name: '$tag' is not an item of the page"
        for option in $(grep -oE -- '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' <<<"$tag" | tr -d ' ,'); do
            grep -qw -- "$option" "$rendered" || problem "$name: $option is not in the page"
        done
    done < <(option_tags "$help")
}

# The pages of the build, against the help of the same build in each
# language, whatever the locale this test runs in.
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE= "$program" --help >"$work/help.txt" || pkg_fail "$program --help failed"
options=$(option_tags "$work/help.txt")
[[ -n "$options" ]] || pkg_fail "$program --help lists no options under OPTIONS"
check_page "$page" "$work/help.txt"
QT_QPA_PLATFORM=offscreen LC_ALL= LANGUAGE= LANG=C.UTF-8 LC_MESSAGES=zh_CN.UTF-8 "$program" --help >"$work/help_zh_CN.txt" ||
    pkg_fail "$program --help under zh_CN failed"
[[ "$(head -n 1 "$work/help_zh_CN.txt")" == 名称 ]] || pkg_fail "$program --help under zh_CN is not Chinese"
[[ "$(option_tags "$work/help_zh_CN.txt")" == "$(option_tags "$work/help.txt")" ]] ||
    problem "the Chinese --help does not list the options of the English one"
check_page "$page_zh" "$work/help_zh_CN.txt" zh_CN.pauzio.1

convert_text() { "$python" "$converter" --date 2026-01-01 --source "demo 1" --output "$2" --input "$1"; }

# A help text with more in it, laid out the same way.
cat >"$work/more.txt" <<'EOF'
NAME
    demo - a program with more to say, 'quoted'

SYNOPSIS
    demo [--notice SECONDS] [-q] [--list]
    demo --help

DESCRIPTION
    A first paragraph that runs over
    two lines, with a backslash \ and "quotes".

    A second paragraph, then a block:

        demo --notice 30
          demo -q      # deeper still

    And text after the block.

OPTIONS
    --notice SECONDS
        A notice SECONDS before each break.
    -q, --quiet
        Say nothing.

        A second paragraph in the item,
        .starting with a dot and
        'a quote.
    --list
        Lists these:
            first    one
              second two, deeper
        and goes on after them.
    --help
        This text.

ENVIRONMENT
    DEMO_HOME
        Where it lives.

EXIT STATUS
    0 always.
EOF
if convert_text "$work/more.txt" "$work/more.1"; then
    check_page "$work/more.1" "$work/more.txt"
    # Kept verbatim: each line of a block as it is, its depth below the
    # block's first line included.
    for line in "demo --notice 30" "  demo -q      # deeper still" "first    one" "  second two, deeper"; do
        grep -qF -- "$line" "$work/more.1.C.UTF-8.txt" || problem "more.1: the verbatim line '$line' is not kept as it is"
    done
else
    problem "the converter rejected a help text that keeps to the layout"
fi

# Help texts that leave the layout, and what the converter must say.
while IFS='|' read -r says text; do
    printf "$text" >"$work/bad.txt"
    if message=$(convert_text "$work/bad.txt" "$work/bad.1" 2>&1); then
        problem "the converter accepted '$text'"
    elif [[ "$message" != *"$says"* ]]; then
        problem "for '$text' the converter said '$message', not '$says'"
    fi
done <<'EOT'
line 2: a tab|NAME\n\tdemo - x\n
line 2: indented by 3|NAME\n   demo - x\n
line 1: 'Name' at column 0 is not a heading|Name\n    demo - x\n
line 1: text before the first heading|    demo - x\nNAME\n
line 1: '名称：' at column 0 is not a heading|名称：\n    demo - x\n
line 1: '名称 NAME' at column 0 is not a heading|名称 NAME\n    demo - x\n
not NAME|SYNOPSIS\n    demo\n
not 'name - what it is'|NAME\n    demo, a program\n
EOT

((status == 0)) || pkg_fail "the manual page has problems (see above)"
echo "$(basename "$page") and zh_CN/$(basename "$page_zh"): render without warnings and say what --help says ($(wc -l <<<"$options") options)"
