"""Pixel checks on screenshots of the rest window.

  shot_check.py label SHOT         the chart with the label over it
  shot_check.py broken SHOT        no picture: black but for the label
  shot_check.py countdown A B      the label's third line changed, the rest not
  shot_check.py same A B X Y W H   the rectangle is the same in both shots
  shot_check.py differ A B X Y W H the rectangle differs between the shots
  shot_check.py text-same A B X Y W H    the dark (text) pixels of the
  shot_check.py text-differ A B X Y W H  rectangle match, or do not; hover
                                         and focus only change the light ones

The label is LABEL_W x LABEL_H (layout.env), centred (left and top rounded
down), black with silver (#C0C0C0) text in three lines. Exits 1 with a message on a mismatch.
"""
import os
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures"))
from layout import LABEL_H, LABEL_W  # noqa: E402
# The label's three lines: rows inside the box.
BANDS = [(0, 22), (22, 45), (45, 70)]


def fail(message):
    print("shot_check: " + message, file=sys.stderr)
    sys.exit(1)


def load(path):
    return Image.open(path).convert("RGB")


def label_box(image):
    w, h = image.size
    left, top = (w - LABEL_W) // 2, (h - LABEL_H) // 2
    return left, top, left + LABEL_W, top + LABEL_H


def is_black(p):
    return max(p) <= 24


def is_silver(p):
    return max(p) - min(p) <= 8 and 160 <= min(p) and max(p) <= 200


def check_label(image):
    """Black box, only black-to-silver greys in it, text in all three lines."""
    left, top, right, bottom = label_box(image)
    box = image.crop((left, top, right, bottom))
    pixels = list(box.getdata())
    odd = [(i % LABEL_W, i // LABEL_W, p) for i, p in enumerate(pixels) if max(p) - min(p) > 8 or max(p) > 200]
    if odd:
        x, y, p = odd[0]
        fail(f"{len(odd)} pixels in the label are neither black nor silver, first at +{x},+{y}: {p}")
    dark = sum(1 for p in pixels if is_black(p))
    if dark < 0.7 * len(pixels):
        fail(f"the label box at {left},{top} is not black: {dark} of {len(pixels)} dark pixels")
    for first, last in BANDS:
        silver = sum(1 for i, p in enumerate(pixels) if first <= i // LABEL_W < last and is_silver(p))
        if silver < 10:
            fail(f"label line at rows {first}..{last}: {silver} silver pixels, the line is missing")


def row(image, y, x0, x1):
    return [image.getpixel((x, y)) for x in range(x0, x1)]


def column(image, x, y0, y1):
    return [image.getpixel((x, y)) for y in range(y0, y1)]


def check_chart(image):
    """The chart shows around the label and reaches every screen edge."""
    w, h = image.size
    left, top, right, bottom = label_box(image)
    ring = {
        "above the label": row(image, top - 1, left, right),
        "below the label": row(image, bottom, left, right),
        "left of the label": column(image, left - 1, top, bottom),
        "right of the label": column(image, right, top, bottom),
    }
    for name, pixels in ring.items():
        lit = sum(1 for p in pixels if not is_black(p))
        if lit < 0.5 * len(pixels):
            fail(f"{name}: {lit} of {len(pixels)} pixels not black, the chart does not show there")
    edges = {
        "top edge": row(image, 0, 0, w),
        "bottom edge": row(image, h - 1, 0, w),
        "left edge": column(image, 0, 0, h),
        "right edge": column(image, w - 1, 0, h),
    }
    for name, pixels in edges.items():
        lit = sum(1 for p in pixels if not is_black(p))
        white = sum(1 for p in pixels if min(p) >= 200)
        if lit < 0.9 * len(pixels) or white < 0.5 * len(pixels):
            fail(f"{name}: {lit} not black and {white} white of {len(pixels)} pixels, the chart does not reach it")


def check_black_outside(image):
    """Nothing but black outside the label: a grid of samples, then the
    bounding box of everything lit on the screen."""
    w, h = image.size
    left, top, right, bottom = label_box(image)
    for y in range(0, h, 20):
        for x in range(0, w, 20):
            if not (left <= x < right and top <= y < bottom) and not is_black(image.getpixel((x, y))):
                fail(f"pixel {x},{y} outside the label is {image.getpixel((x, y))}, not black")
    lit = image.convert("L").point(lambda v: 255 if v > 24 else 0).getbbox()
    if lit is None:
        fail("the screen is black all over, no label text")
    if not (left <= lit[0] and top <= lit[1] and lit[2] <= right and lit[3] <= bottom):
        fail(f"lit pixels span {lit}, outside the label box {(left, top, right, bottom)}")


def rect(args):
    x, y, w, h = (int(v) for v in args)
    return x, y, x + w, y + h


def differs(a, b, box):
    return ImageChops.difference(a.crop(box), b.crop(box)).getbbox() is not None


def text_mask(image, box):
    return image.crop(box).convert("L").point(lambda v: 255 if v < 128 else 0)


def main(argv):
    command = argv[1]
    if command == "label":
        image = load(argv[2])
        check_label(image)
        check_chart(image)
    elif command == "broken":
        image = load(argv[2])
        check_label(image)
        check_black_outside(image)
    elif command == "countdown":
        a, b = load(argv[2]), load(argv[3])
        left, top, right, bottom = label_box(a)
        if differs(a, b, (left, top, right, top + BANDS[1][1])):
            fail("the label's first two lines changed")
        if not differs(a, b, (left, top + BANDS[2][0], right, top + BANDS[2][1])):
            fail("the countdown line did not change")
    elif command in ("same", "differ"):
        a, b = load(argv[2]), load(argv[3])
        box = rect(argv[4:8])
        if differs(a, b, box) != (command == "differ"):
            fail(f"rectangle {box} is {'the same' if command == 'differ' else 'different'} in both shots")
    elif command in ("text-same", "text-differ"):
        a, b = load(argv[2]), load(argv[3])
        box = rect(argv[4:8])
        changed = ImageChops.difference(text_mask(a, box), text_mask(b, box)).getbbox() is not None
        if changed != (command == "text-differ"):
            fail(f"the text in {box} is {'the same' if command == 'text-differ' else 'different'} in both shots")
    else:
        fail("unknown command " + command)


main(sys.argv)
