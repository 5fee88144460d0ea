#!/usr/bin/python3
"""Check the markers of the break picture JPEG.

Usage: /usr/bin/python3 assets/tools/check_jpeg.py [path/to/rest_chart.jpg]

Expects a baseline sequential JPEG (SOF0) of 580 x 684 pixels with a JFIF
1.02 header at 72 x 72 dots per inch, three 8-bit YCbCr components without
subsampling and a restart interval of 73 MCUs (one per block row).  Prints
the markers it sees and exits non-zero on any mismatch.
"""

import os
import struct
import sys

WIDTH, HEIGHT = 580, 684
RESTART = 73

NAMES = {0xC0: "SOF0", 0xC4: "DHT", 0xDB: "DQT", 0xDD: "DRI", 0xDA: "SOS",
         0xE0: "APP0", 0xFE: "COM", 0xD9: "EOI"}


def check(data):
    errors = []

    def expect(what, got, want):
        if got != want:
            errors.append("%s: got %r, want %r" % (what, got, want))

    expect("SOI", data[:2], b"\xff\xd8")
    pos = 2
    seen = []
    sof = dri = jfif = None
    scan_start = None
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            errors.append("no marker at offset %d" % pos)
            break
        marker = data[pos + 1]
        if marker == 0xFF:          # fill byte
            pos += 1
            continue
        length = struct.unpack_from(">H", data, pos + 2)[0]
        body = data[pos + 4:pos + 2 + length]
        seen.append(NAMES.get(marker, "0x%02X" % marker))
        if marker == 0xE0 and body[:5] == b"JFIF\0" and jfif is None:
            jfif = struct.unpack_from(">BBBHH", body, 5)
        elif 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            sof = (marker, body)
        elif marker == 0xDD:
            dri = struct.unpack_from(">H", body, 0)[0]
        elif marker == 0xDA:
            scan_start = pos + 2 + length
            break
        pos += 2 + length

    if seen[:1] != ["APP0"]:
        errors.append("first segment is %r, want the JFIF APP0" % seen[:1])
    expect("JFIF version, unit, X/Y density", jfif, (1, 2, 1, 72, 72))
    if sof is None:
        errors.append("no frame header")
    else:
        marker, body = sof
        expect("frame type", "0x%02X" % marker, "0xC0")
        prec, h, w, n = struct.unpack_from(">BHHB", body, 0)
        expect("sample precision", prec, 8)
        expect("size", (w, h), (WIDTH, HEIGHT))
        expect("components", n, 3)
        comps = [tuple(body[6 + 3 * i:9 + 3 * i]) for i in range(n)]
        expect("component ids", [c[0] for c in comps], [1, 2, 3])
        expect("sampling factors", [c[1] for c in comps], [0x11] * 3)
    expect("restart interval", dri, RESTART)
    if scan_start is None:
        errors.append("no scan")
        return seen, errors
    if seen.count("SOS") != 1:
        errors.append("more than one scan")

    # Walk the entropy-coded data: restart markers must cycle RST0..RST7.
    rst = 0
    i = scan_start
    end = None
    while i < len(data) - 1:
        if data[i] == 0xFF and data[i + 1] != 0x00:
            m = data[i + 1]
            if 0xD0 <= m <= 0xD7:
                if m != 0xD0 + rst % 8:
                    errors.append("restart marker out of order at %d" % i)
                rst += 1
            elif m == 0xD9:
                end = i
                break
            elif m != 0xFF:
                errors.append("unexpected marker 0x%02X in scan" % m)
                break
        i += 1
    block_rows = (HEIGHT + 7) // 8
    expect("restart markers", rst, block_rows - 1)
    if end is None or end + 2 != len(data):
        errors.append("scan does not end with EOI at the end of the file")
    seen.append("RSTn x %d" % rst)
    seen.append("EOI")
    return seen, errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(here, "..", "rest_chart.jpg")
    with open(path, "rb") as f:
        data = f.read()
    seen, errors = check(data)
    print("%s: %d bytes; %s" % (os.path.basename(path), len(data),
                                " ".join(seen)))
    for e in errors:
        print("rest_chart check: " + e, file=sys.stderr)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
