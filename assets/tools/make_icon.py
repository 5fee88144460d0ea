#!/usr/bin/python3
"""Draw the Pauzio clock icon and write every icon file derived from it.

The clock is described once as SVG (see clock_svg).  That SVG is saved as the
scalable hicolor icon and rasterised with rsvg-convert for the fixed-size
PNGs and for the four images of pauzio.ico.  Small sizes (<= 32 px) use
simplified variants with thicker strokes and only four hour marks, so the
hands stay readable on a task bar.

Usage:  /usr/bin/python3 assets/tools/make_icon.py          (regenerate)
        /usr/bin/python3 assets/tools/make_icon.py --check  (verify the PNGs)
"""

import io
import math
import os
import struct
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
ICO_PATH = os.path.join(ASSETS, "pauzio.ico")
HICOLOR = os.path.join(ASSETS, "icons", "hicolor")
PNG_SIZES = (16, 32, 48, 64, 128, 256)

DIAL = "#2f3f6f"
DIAL_CENTRE = "#3d5190"
MARK = "#dfe7f7"
HAND = "#ffffff"
SECOND = "#e53935"

# Hand angles in degrees clockwise from twelve o'clock, for 10:10:38.
HOUR_ANGLE = (10 + 10 / 60) * 30
MINUTE_ANGLE = 10 * 6
SECOND_ANGLE = 38 * 6


def _polar(angle, radius, c=128.0):
    a = math.radians(angle)
    return c + radius * math.sin(a), c - radius * math.cos(a)


def _line(angle, r_from, r_to, width, colour):
    x1, y1 = _polar(angle, r_from)
    x2, y2 = _polar(angle, r_to)
    return ('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" '
            'stroke-width="%.2f" stroke-linecap="round"/>'
            % (x1, y1, x2, y2, colour, width))


def clock_svg(small=False):
    """Return the icon as an SVG document on a 256 x 256 canvas.

    small is False for the full drawing, True for the 24-32 px variant and
    "tiny" for 16 px, where strokes are widened and details dropped.
    """
    if small == "tiny":
        # 16 px: every stroke at least about two pixels wide.
        bezel_r, dial_r = 126.0, 106.0
        marks = [(a, 88, 102, 22) for a in (0, 90, 180, 270)]
        hour = (HOUR_ANGLE, 0, 56, 34)
        minute = (MINUTE_ANGLE, 0, 84, 28)
        second = (SECOND_ANGLE, 0, 84, 16)
        cap_r, cap_inner_r = 18.0, 0.0
    elif small:
        bezel_r, dial_r = 124.0, 100.0
        marks = [(a, 86, 98, 18) for a in (0, 90, 180, 270)]
        hour = (HOUR_ANGLE, -6, 52, 24)
        minute = (MINUTE_ANGLE, -6, 80, 18)
        second = (SECOND_ANGLE, -14, 84, 9)
        cap_r, cap_inner_r = 14.0, 0.0
    else:
        bezel_r, dial_r = 122.0, 102.0
        marks = []
        for i in range(12):
            if i % 3 == 0:
                marks.append((i * 30, 76, 94, 11))
            else:
                marks.append((i * 30, 82, 94, 6))
        hour = (HOUR_ANGLE, -10, 54, 15)
        minute = (MINUTE_ANGLE, -10, 80, 11)
        second = (SECOND_ANGLE, -20, 88, 4.5)
        cap_r, cap_inner_r = 10.0, 4.5

    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append('<svg xmlns="http://www.w3.org/2000/svg" width="256" '
               'height="256" viewBox="0 0 256 256">')
    out.append('<defs>')
    out.append('<linearGradient id="bezel" x1="0" y1="0" x2="1" y2="1">'
               '<stop offset="0" stop-color="#f4f6fa"/>'
               '<stop offset="0.5" stop-color="#b9c0cc"/>'
               '<stop offset="1" stop-color="#7c8594"/></linearGradient>')
    out.append('<linearGradient id="rim" x1="1" y1="1" x2="0" y2="0">'
               '<stop offset="0" stop-color="#eef1f6"/>'
               '<stop offset="1" stop-color="#8a93a3"/></linearGradient>')
    out.append('<radialGradient id="dial" cx="0.45" cy="0.4" r="0.65">'
               '<stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></radialGradient>'
               % (DIAL_CENTRE, DIAL))
    out.append('</defs>')
    # Silver bezel: an outer ring lit from the top left, a thin inner rim
    # lit from the bottom right so the dial looks set into the case.
    out.append('<circle cx="128" cy="128" r="%.1f" fill="url(#bezel)" '
               'stroke="#5d6677" stroke-width="%.1f"/>'
               % (bezel_r, 3.0 if small else 2.0))
    out.append('<circle cx="128" cy="128" r="%.1f" fill="url(#rim)"/>'
               % (dial_r + (5 if small else 6)))
    out.append('<circle cx="128" cy="128" r="%.1f" fill="url(#dial)"/>'
               % dial_r)
    for a, r1, r2, w in marks:
        out.append(_line(a, r1, r2, w, MARK))
    for a, r1, r2, w in (hour, minute):
        out.append(_line(a, r1, r2, w, HAND))
    a, r1, r2, w = second
    out.append(_line(a, r1, r2, w, SECOND))
    out.append('<circle cx="128" cy="128" r="%.1f" fill="%s"/>'
               % (cap_r, HAND))
    if cap_inner_r:
        out.append('<circle cx="128" cy="128" r="%.1f" fill="%s"/>'
                   % (cap_inner_r, SECOND))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def render(size):
    """Rasterise the clock at size x size pixels, returning an RGBA image."""
    detail = "tiny" if size <= 16 else size <= 32
    svg = clock_svg(small=detail).encode("utf-8")
    png = subprocess.run(
        ["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
        input=svg, stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    img.load()
    return img


# --- ICO writer ---------------------------------------------------------

def _and_mask(img, transparent):
    """1-bit AND mask, bottom-up, rows padded to 4 bytes; bit set = clear."""
    w, h = img.size
    stride = ((w + 31) // 32) * 4
    px = img.load()
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if transparent(px[x, y]):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def _bih(w, h, bits, image_size):
    return struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0,
                       image_size, 0, 0, 0, 0)


def dib_8bit(img):
    """256-colour palette DIB; transparency comes from the AND mask only."""
    w, h = img.size
    src = img.load()
    opaque = lambda p: p[3] >= 128
    rgb = Image.new("RGB", img.size, (0, 0, 0))
    rp = rgb.load()
    for y in range(h):
        for x in range(w):
            if opaque(src[x, y]):
                rp[x, y] = src[x, y][:3]
    # Index 0 is kept black for transparent pixels (XOR with black leaves
    # the screen unchanged); the drawing gets the remaining 255 entries.
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                     dither=Image.Dither.NONE)
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    qp = q.load()
    palette = bytearray(b"\0\0\0\0")
    for i in range(255):
        r, g, b = pal[3 * i:3 * i + 3]
        palette += bytes((b, g, r, 0))
    stride = (w + 3) // 4 * 4
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if opaque(src[x, y]):
                row[x] = qp[x, y] + 1
        xor += row
    mask = _and_mask(img, lambda p: not opaque(p))
    return _bih(w, h, 8, len(xor) + len(mask)) + bytes(palette) + \
        bytes(xor) + mask


def dib_32bit(img):
    """BGRA DIB with real alpha plus the AND mask for old renderers."""
    w, h = img.size
    px = img.load()
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            xor += bytes((b, g, r, a))
    mask = _and_mask(img, lambda p: p[3] == 0)
    return _bih(w, h, 32, len(xor) + len(mask)) + bytes(xor) + mask


def build_ico(images):
    """images: list of (size, bit_count, dib bytes) in directory order."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, bits, dib in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0,
                               1, bits, len(dib), offset)
        offset += len(dib)
        blobs += dib
    return head + entries + blobs


# --- checker ------------------------------------------------------------
# The ICO's layout is checked by tests/picture_decoding_test.cpp, on the
# bytes the program embeds; here only the theme PNGs, which only the
# install tree carries.

def check_files():
    errors = []
    for s in PNG_SIZES:
        p = os.path.join(HICOLOR, "%dx%d" % (s, s), "apps", "pauzio.png")
        with Image.open(p) as im:
            if im.size != (s, s) or im.mode != "RGBA":
                errors.append("%s: size %r mode %s" % (p, im.size, im.mode))
    return errors


def main():
    if "--check" not in sys.argv[1:]:
        rendered = {s: render(s) for s in sorted(set(PNG_SIZES))}
        ico = build_ico([
            (32, 8, dib_8bit(rendered[32])),
            (16, 8, dib_8bit(rendered[16])),
            (32, 32, dib_32bit(rendered[32])),
            (16, 32, dib_32bit(rendered[16])),
        ])
        with open(ICO_PATH, "wb") as f:
            f.write(ico)
        for s in PNG_SIZES:
            d = os.path.join(HICOLOR, "%dx%d" % (s, s), "apps")
            os.makedirs(d, exist_ok=True)
            rendered[s].save(os.path.join(d, "pauzio.png"), optimize=True)
        d = os.path.join(HICOLOR, "scalable", "apps")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "pauzio.svg"), "w", encoding="utf-8") as f:
            f.write(clock_svg(small=False))
    errors = check_files()
    for e in errors:
        print("icon files check: " + e, file=sys.stderr)
    if errors:
        sys.exit(1)
    print("icon files OK")


if __name__ == "__main__":
    main()
