#!/usr/bin/env python3
"""Turns the text that `pauzio --help` prints into the manual page pauzio.1.

The build runs it on the program it has just linked, so the page always says
what --help says. It knows the layout of that text, not its content:

    HEADING                 a section: a line at column 0, in capitals (or,
                            in a Chinese text, in Chinese characters alone)
        text                a paragraph, filled (lines at the section's indent)
        --option VALUE      an item: an indented line directly followed by
            description     lines indented one step deeper
                verbatim    anything deeper still, kept as it is

A line indented by less than eight and not by four ends the build with its
number, and so does any other line that fits none of these: a change of
layout is seen, not mis-rendered.

Usage: help_to_man.py --date YYYY-MM-DD --source "pauzio 1.0" --output FILE -- PROGRAM --help
       help_to_man.py --date ... --source ... --output FILE --input HELP_TEXT_FILE
"""

import argparse
import os
import re
import subprocess
import sys

STEP = 4
# An option as written in a command line: -h, --help, --interval.
OPTION = re.compile(r"(?<![\w$/~.-])(--?[A-Za-z][A-Za-z0-9-]*)")
# A placeholder for a value: MINUTES, FILE (not $XDG_CONFIG_HOME).
PLACEHOLDER = re.compile(r"(?<![\w$/])([A-Z][A-Z0-9_]+)(?![\w/])")


# A heading of a Chinese text: Chinese characters alone (名称, 退出状态).
CHINESE_HEADING = re.compile(r"[\u4e00-\u9fff]+")
# The first two sections, whose lines are read in a layout of their own.
NAME_HEADINGS = ("NAME", "名称")
# The manual's name in the page's header, in the page's language.
MANUALS = {"NAME": "User Commands", "名称": "用户命令"}
SYNOPSIS_HEADINGS = ("SYNOPSIS", "概述")
# Chinese punctuation that never starts a line, and that never ends one.
CLOSING = set("，。；：、！？）」”")
OPENING = set("（「“")


class LayoutError(Exception):
    pass


def wide(c):
    """A character of the East Asian scripts, which lines break between
    without a space."""
    return ord(c) >= 0x2E80


def breakable(before, after):
    """Whether a line may break between two Chinese characters."""
    return wide(before) and wide(after) and after not in CLOSING and before not in OPENING


def unicode_escapes(text):
    """Non-ASCII characters as groff's \\[uXXXX], so the page is plain ASCII
    and reads the same with or without preconv. Between Chinese characters,
    which have no spaces between them, \\: lets groff break the line."""
    out = []
    for i, c in enumerate(text):
        if i and breakable(text[i - 1], c):
            out.append("\\:")
        out.append(c if ord(c) < 128 else "\\[u%04X]" % ord(c))
    return "".join(out)


def unbroken(roff):
    """Roff text without the break points between Chinese characters."""
    return roff.replace("\\:", "")


def plain(text):
    return unicode_escapes(text.replace("\\", "\\e"))


def escape(text):
    """Plain text as roff text: backslashes, dashes of options and non-ASCII
    characters escaped."""
    return OPTION.sub(lambda m: m.group(1).replace("-", "\\-"), plain(text))


def fallbacks(text):
    """A device without a glyph for a character (the ASCII terminal's for
    Chinese) shows "?" instead of warning and dropping it."""
    chars = sorted({c for c in text if ord(c) >= 128})
    return [".if !c\\[u%04X] .char \\[u%04X] ?" % (ord(c), ord(c)) for c in chars]


def line_start(text):
    """A roff text line: one starting with . or ' would be read as a request."""
    return "\\&" + text if text[:1] in (".", "'") else text


def styled(text):
    """A command-line form: options in bold, placeholders in italics."""
    out = []
    for token in re.split(r"(\s+|[][|,])", text):
        if not token:
            continue
        if OPTION.fullmatch(token):
            out.append("\\fB" + escape(token) + "\\fR")
        elif PLACEHOLDER.fullmatch(token):
            out.append("\\fI" + token + "\\fR")
        else:
            out.append(escape(token))
    return "".join(out)


def parse(text):
    """Splits the help text into (heading, [lines as (number, indent, text)])."""
    sections = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if "\t" in line:
            raise LayoutError(f"line {number}: a tab; the layout is spaces only")
        stripped = line.lstrip(" ")
        indent = len(line) - len(stripped)
        if not stripped:
            if sections:
                sections[-1][1].append((number, None, ""))
            continue
        if indent == 0:
            if not re.fullmatch(r"[A-Z][A-Z0-9 ]*", stripped) and not CHINESE_HEADING.fullmatch(stripped):
                raise LayoutError(f"line {number}: '{stripped}' at column 0 is not a heading in capitals")
            sections.append((stripped, []))
            continue
        if not sections:
            raise LayoutError(f"line {number}: text before the first heading")
        if indent < 2 * STEP and indent != STEP:
            raise LayoutError(f"line {number}: indented by {indent}; text and items are indented by {STEP}")
        sections[-1][1].append((number, indent, stripped))
    if not sections:
        raise LayoutError("no section headings in the help text")
    return sections


def filled(texts):
    """The lines of a paragraph as roff text lines. A line break between two
    Chinese characters stands for no space: the lines are joined with \\c,
    and \\: lets groff break there again."""
    out = []
    for n, text in enumerate(texts):
        line = line_start(escape(text))
        following = texts[n + 1] if n + 1 < len(texts) else ""
        if following and wide(text[-1]) and wide(following[0]):
            line += "\\:\\c"
        out.append(line)
    return out


def deeper_end(lines, i, base):
    """The end of the run of lines from i that are deeper than base (blank
    lines inside it included)."""
    while i < len(lines) and (lines[i][1] is None or lines[i][1] > base):
        i += 1
    return i


def body(lines, base, out):
    """Paragraphs, items and verbatim blocks whose text is indented by base."""
    i = 0
    paragraph = []  # the filled lines of the open paragraph

    def close():
        nonlocal paragraph
        out.extend(filled(paragraph))
        paragraph = []

    started = False
    while i < len(lines):
        _, indent, text = lines[i]
        if indent is None:
            close()
            i += 1
            continue
        following = lines[i + 1][1] if i + 1 < len(lines) else None
        if indent == base and following == base + STEP:
            # An item: this line is its tag, the deeper lines its description.
            close()
            # The description starts on a line of its own, as in --help,
            # even under a tag narrower than the indent.
            out.extend([".TP", line_start(styled(text)), ".br"])
            j = deeper_end(lines, i + 1, base)
            while j > i + 1 and lines[j - 1][1] is None:
                j -= 1
            item(lines[i + 1 : j], base + STEP, out)
            i = j
            started = True
            continue
        if indent == base:
            if not paragraph and started:
                out.append(".PP")
            paragraph.append(text)
            started = True
            i += 1
            continue
        # Deeper, and not an item's description: kept verbatim.
        close()
        j = deeper_end(lines, i, base)
        verbatim(lines[i:j], out)
        i = j
        started = True
    close()


def item(lines, base, out):
    """An item's description: paragraphs at base, verbatim blocks deeper."""
    i = 0
    while i < len(lines):
        indent = lines[i][1]
        if indent is None:
            i += 1
        elif indent == base:
            j = i
            while j < len(lines) and lines[j][1] == base:
                j += 1
            if i > 0:
                out.append(".IP")
            out.extend(filled([t for _, _, t in lines[i:j]]))
            i = j
        else:
            j = deeper_end(lines, i, base)
            verbatim(lines[i:j], out, in_item=True)
            i = j


def verbatim(lines, out, in_item=False):
    """Lines kept as they are, indented by their depth below the shallowest.
    In an item a bare .RS first moves the margin to the item's text."""
    while lines and lines[-1][1] is None:
        lines = lines[:-1]
    least = min(indent for _, indent, _ in lines if indent is not None)
    opened = [".RS", ".RS %d" % STEP] if in_item else [".RS %d" % STEP]
    out.extend(opened)
    out.append(".nf")
    for _, indent, text in lines:
        if indent is None:
            out.append("")
            continue
        out.append(line_start(" " * (indent - least) + plain(text)))
    out.append(".fi")
    out.extend(".RE" for _ in opened)


def synopsis(lines, out):
    """One line for each form of the command, the program's name in bold."""
    forms = [text for _, indent, text in lines if indent is not None]
    for n, form in enumerate(forms):
        if n:
            out.append(".br")
        name, _, rest = form.partition(" ")
        out.append(line_start("\\fB" + escape(name) + "\\fR " + styled(rest)).rstrip())


def name_line(lines):
    """NAME holds one line, `name - what it is`, as whatis and lexgrog read it."""
    text = " ".join(t for _, indent, t in lines if indent is not None)
    match = re.fullmatch(r"(\S+) - (.+)", text)
    if not match:
        raise LayoutError(f"NAME is '{text}', not 'name - what it is'")
    if not re.fullmatch(r"[a-z0-9][a-z0-9._+-]*", match.group(1)):
        raise LayoutError(f"NAME names '{match.group(1)}', not a program")
    # No break points: whatis shows this line as it is, and it is short.
    return match.group(1) + " \\- " + unbroken(escape(match.group(2)))


def to_roff(text, date, source):
    sections = parse(text)
    if sections[0][0] not in NAME_HEADINGS:
        raise LayoutError(f"the first section is {sections[0][0]}, not NAME")
    name = name_line(sections[0][1])
    program = name.split(" ", 1)[0]
    manual = MANUALS[sections[0][0]]
    out = (
        [
            f'.\\" Manual page of {program}, written by the build from the output of',
            f'.\\" `{program} --help` (cmake/help_to_man.py): edit that text, not this file.',
        ]
        # Before the header, which may hold such characters too.
        + fallbacks(text + manual)
        + [
            f'.TH {program.upper()} 1 {date} "{source}" "{unbroken(unicode_escapes(manual))}"',
            # No hyphenation and a ragged right edge: option names and file
            # names stay whole.
            ".nh",
            ".ad l",
        ]
    )
    for heading, lines in sections:
        out.append(f'.SH "{heading}"' if " " in heading else f".SH {heading}")
        if heading in NAME_HEADINGS:
            out.append(name)
        elif heading in SYNOPSIS_HEADINGS:
            synopsis(lines, out)
        else:
            body(lines, STEP, out)
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--date", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--input", help="read the help text from this file instead of running a program")
    parser.add_argument("command", nargs="*")
    args = parser.parse_args()

    if args.input:
        with open(args.input, encoding="utf-8") as f:
            text = f.read()
    else:
        if not args.command:
            parser.error("give the program and its --help after --")
        # --help needs no display; offscreen keeps Qt from looking for one,
        # and a sanitizer build's leak report does not fail the build.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run(args.command, capture_output=True, env=env)
        if result.returncode != 0:
            sys.stderr.write(result.stderr.decode("utf-8", "replace"))
            sys.exit(f"{' '.join(args.command)} exited with {result.returncode}")
        text = result.stdout.decode("utf-8")
    try:
        page = to_roff(text, args.date, args.source)
    except LayoutError as error:
        sys.exit(f"help_to_man: the help text does not follow the layout: {error}")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
