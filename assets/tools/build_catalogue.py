#!/usr/bin/env python3
"""Builds one catalogue: checks that the .ts file translates every text, then
compiles it to .qm with lrelease.

A text with no translation, or one that the source no longer has, ends the
build with its context and source text, so that a catalogue is never built
with a text missing. tools/translations.sh brings the .ts files up to date
with the source; a translator then fills in what it marks unfinished.

Usage: build_catalogue.py LRELEASE FILE.ts FILE.qm
"""

import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def missing(ts_file):
    found = []
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            forms = translation.findall("numerusform") if translation is not None else []
            empty = not (translation.text or "").strip() and not any((f.text or "").strip() for f in forms)
            if kind in ("unfinished", "vanished", "obsolete") or empty:
                found.append(f"{name}: {message.findtext('source')!r} ({kind or 'empty'})")
    return found


def main():
    lrelease, ts_file, qm_file = sys.argv[1:4]
    gaps = missing(ts_file)
    if gaps:
        sys.exit(f"{ts_file} is not complete (tools/translations.sh updates it; then translate):\n  " +
                 "\n  ".join(gaps))
    subprocess.run([lrelease, "-silent", ts_file, "-qm", qm_file], check=True)


if __name__ == "__main__":
    main()
