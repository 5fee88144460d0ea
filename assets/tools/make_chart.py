#!/usr/bin/python3
"""Draw the office stretching chart shown during a break.

Each exercise is described by the joint angles of a simple jointed figure
(see POSES).  The script lays the sixteen figures out in four numbered rows,
writes the drawing as rest_chart.svg next to this script, rasterises it with
rsvg-convert and encodes ../rest_chart.jpg with encode_jpeg.c (libjpeg).

Usage:  /usr/bin/python3 assets/tools/make_chart.py
Needs:  rsvg-convert (librsvg2-bin), gcc, libjpeg62-turbo-dev,
        fonts-noto-cjk, python3-pil.
"""

import math
import os
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
SVG_PATH = os.path.join(HERE, "rest_chart.svg")
JPEG_PATH = os.path.join(ASSETS, "rest_chart.jpg")

WIDTH, HEIGHT = 580, 684
ROWS = [(1, 5), (6, 3), (9, 4), (13, 4)]     # first number, poses in row
TITLE = "办公室伸展操"
FONT = "'Noto Sans CJK SC', 'Noto Sans', 'DejaVu Sans', sans-serif"

SKIN, SKIN_LINE = "#f8d0b0", "#c98a66"
HAIR = "#5b3a29"
TOP, TOP_LINE = "#f27aa6", "#c2416f"
TOP_FAR = "#e56594"
PANTS, PANTS_LINE = "#4a78c8", "#26467f"
PANTS_FAR = "#3d67b0"
SHOE = "#3b3b46"
ARROW = "#8e8e8e"
BADGE = "#2f3f6f"
FRAME = "#d5dbe6"
CHAIR, CHAIR_LINE = "#b9c2d0", "#7d8797"

# Body measurements in figure units (about one pixel at scale 1).
HEAD_R = 12.0
NECK = 5.0
TORSO = 35.0
UPPER_ARM, FOREARM = 19.0, 17.0
THIGH, SHIN = 26.0, 25.0
ARM_W, LEG_W = 7.5, 10.0


def dirv(a):
    """Unit vector for angle a: 0 points down, 90 right, 180 up, -90 left."""
    r = math.radians(a)
    return math.sin(r), math.cos(r)


def add(p, v, k=1.0):
    return p[0] + v[0] * k, p[1] + v[1] * k


# --- pose descriptions -------------------------------------------------
#
# torso: lean of the spine from upright (positive leans to the right)
# head:  tilt of the head relative to the spine
# face:  -1 looks left, 0 looks at the viewer, 1 looks right
# side:  True for a figure seen from the side (narrow shoulders and hips)
# arms / legs: (upper angle, lower angle, layer) for the left and right
#   limb on screen; layer "b" is drawn behind the body, "f" in front.
# feet:  angle of each foot, measured like the limbs
# seat:  draw a chair under the hips
# arrows: ("arc", centre, radius, from, to) or ("line", start, end); points
#   are joint names with an optional offset, e.g. ("head", 0, -16); a
#   trailing "2" makes the arrow double-headed.

STAND_LEGS = [(-4, -2, "b"), (4, 2, "b")]
FRONT_FEET = (-80, 80)

POSES = {
    1: dict(  # neck side tilt, hand resting on the head
        head=-28, arms=[(-150, 140, "f"), (6, 4, "f")], legs=STAND_LEGS,
        arrows=[("arc", ("neck", 0, 0), 36, 148, 198)]),
    2: dict(  # neck turn: look left, then right
        face=0.95, arms=[(-8, -4, "f"), (8, 4, "f")], legs=STAND_LEGS,
        arrows=[("line", ("head", -22, -22), ("head", 22, -22), "2")]),
    3: dict(  # shoulder shrug
        shrug=6, arms=[(-12, -6, "f"), (12, 6, "f")], legs=STAND_LEGS,
        arrows=[("line", ("lsh", -15, 10), ("lsh", -15, -16), "2"),
                ("line", ("rsh", 15, 10), ("rsh", 15, -16), "2")]),
    4: dict(  # shoulder rolls, fingertips on the shoulders
        arms=[(-62, 140, "f"), (62, -140, "f")], legs=STAND_LEGS,
        arrows=[("arc", ("lel", 0, 0), 9, 20, 320),
                ("arc", ("rel", 0, 0), 9, 340, 40)]),
    5: dict(  # forward bend, hands towards the toes
        side=True, face=1, torso=128, head=-12,
        arms=[(-10, -8, "b"), (-14, -12, "f")],
        legs=[(-4, 0, "b"), (-4, 0, "f")], feet=(90, 90),
        arrows=[("arc", ("hip", 0, 0), 50, 176, 128)]),
    6: dict(  # side bend, one arm over the head
        torso=-24, head=-6, arms=[(-22, -14, "f"), (-168, -128, "f")],
        legs=[(-6, -4, "b"), (6, 4, "b")],
        arrows=[("arc", ("hip", 0, 0), 74, 176, 210)]),
    7: dict(  # reach overhead (upright: the middle of the chart sits under
        # the countdown label, which hides only its legs)
        arms=[(-168, 172, "f"), (168, -172, "f")], legs=STAND_LEGS,
        arrows=[("line", ("rel", 12, 6), ("rel", 12, -16))]),
    8: dict(  # hamstring stretch: heel forward, hands on the thigh
        side=True, face=1, torso=50, head=-24,
        arms=[(36, 12, "b"), (42, 16, "f")],
        legs=[(-10, 6, "b"), (40, 40, "f")], feet=(90, 160),
        arrows=[("arc", ("hip", 0, 0), 66, 150, 110)]),
    9: dict(  # arm across the chest, other hand pressing the elbow
        arms=[(-40, 75, "f"), (-95, -95, "f")], legs=STAND_LEGS,
        arrows=[("line", ("rha", 2, -10), ("rha", -20, -10))]),
    10: dict(  # chest stretch, hands clasped behind the back
        side=True, face=1, torso=-6, head=12,
        arms=[(-28, -34, "b"), (-24, -36, "f")],
        legs=[(-3, 0, "b"), (3, 0, "f")], feet=(90, 90),
        arrows=[("arc", ("rsh", 0, 0), 42, -32, -62)]),
    11: dict(  # wrist stretch, fingers pulled back
        side=True, face=1, arms=[(66, 84, "b"), (90, 90, "f")],
        legs=[(-2, 0, "b"), (2, 0, "f")], feet=(90, 90),
        wrist=True, reach=[("l", ("rha", 3, -9), "down")],
        arrows=[("arc", ("rha", 2, -2), 16, 160, 235)]),
    12: dict(  # waist twist, hands on the hips
        face=-0.6, arms=[(-35, 35, "f"), (35, -35, "f")],
        legs=[(-7, -3, "b"), (7, 3, "b")],
        arrows=[("ellipse", ("hip", 0, -14), 30, 13, 118, -118, "2")]),
    13: dict(  # quadriceps stretch, holding the ankle behind
        side=True, face=1, arms=[(80, 92, "b"), (-16, -26, "f")],
        legs=[(0, 0, "b"), (-10, -158, "f")], feet=(90, -70),
        reach=[("r", ("ran", 0, 0), "right")],
        arrows=[("arc", ("rkn", 0, 0), 34, -112, -160)]),
    14: dict(  # calf raise, up on the toes
        side=True, face=1, arms=[(40, 10, "b"), (-8, 10, "f")],
        legs=[(-2, -2, "b"), (2, 2, "f")], feet=(45, 45),
        arrows=[("line", ("lan", -13, 2), ("lan", -13, -20), "2")]),
    15: dict(  # knee to chest, hands round the knee
        side=True, face=1, arms=[(28, 72, "b"), (34, 76, "f")],
        legs=[(0, 0, "b"), (125, 0, "f")], feet=(90, 95),
        reach=[("l", ("rkn", 4, 4), "down"), ("r", ("rkn", 6, 6), "down")],
        arrows=[("arc", ("hip", 0, 0), 44, 60, 118)]),
    16: dict(  # chest opener, arms wide and pressed back
        arms=[(-112, -132, "f"), (112, 132, "f")],
        legs=[(-7, -3, "b"), (7, 3, "b")],
        arrows=[("line", ("lel", 2, 12), ("lel", -10, 4)),
                ("line", ("rel", -2, 12), ("rel", 10, 4))]),
}


def _offset(joints, where):
    """Position of a joint name with an optional (dx, dy) offset."""
    name, dx, dy = (tuple(where) + (0, 0))[:3]
    x, y = joints[name]
    return x + dx, y + dy


def _elbow(sh, target, l1, l2, bend):
    """Elbow position for a two-segment arm from sh reaching target."""
    dx, dy = target[0] - sh[0], target[1] - sh[1]
    d = min(math.hypot(dx, dy), l1 + l2 - 0.01) or 0.01
    base = math.atan2(dy, dx)
    c = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    alpha = math.acos(max(-1.0, min(1.0, c)))
    options = [(sh[0] + l1 * math.cos(base + k * alpha),
                sh[1] + l1 * math.sin(base + k * alpha)) for k in (1, -1)]
    key = {"down": lambda p: p[1], "up": lambda p: -p[1],
           "left": lambda p: -p[0], "right": lambda p: p[0]}[bend]
    return max(options, key=key)


class Figure:
    """Joint positions of one pose, with the pelvis at the origin."""

    def __init__(self, pose):
        self.pose = pose
        side = pose.get("side", False)
        t = pose.get("torso", 0)
        up = dirv(180 - t)
        right = (-up[1], up[0])
        sw = 3.0 if side else 12.5
        hw = 2.5 if side else 7.0
        hip = (0.0, 0.0)
        neck = add(hip, up, TORSO)
        shrug = pose.get("shrug", 0)
        sh_base = add(neck, up, -4 + shrug)
        j = {"hip": hip, "neck": neck}
        j["lsh"] = add(sh_base, right, -sw)
        j["rsh"] = add(sh_base, right, sw)
        j["lhp"] = add(hip, right, -hw)
        j["rhp"] = add(hip, right, hw)
        head_a = 180 - t - pose.get("head", 0)
        j["head"] = add(neck, dirv(head_a), NECK + HEAD_R - 2)
        self.head_angle = -(t + pose.get("head", 0))
        arms = pose["arms"]
        for s, (ua, fa, _) in zip("lr", arms):
            j[s + "el"] = add(j[s + "sh"], dirv(ua), UPPER_ARM)
            j[s + "ha"] = add(j[s + "el"], dirv(fa), FOREARM)
        for s, (ta, sa, _) in zip("lr", pose["legs"]):
            j[s + "kn"] = add(j[s + "hp"], dirv(ta), THIGH)
            j[s + "an"] = add(j[s + "kn"], dirv(sa), SHIN)
        feet = pose.get("feet", FRONT_FEET)
        for s, fa in zip("lr", feet):
            j[s + "ft"] = add(j[s + "an"], dirv(fa), 7.0 if side else 5.0)
        # Hands that hold a knee, an elbow or an ankle: place the elbow by inverse
        # kinematics so the hand lands exactly on the target.
        for side_, target, bend in pose.get("reach", []):
            sh = j[side_ + "sh"]
            t_ = _offset(j, target)
            el = _elbow(sh, t_, UPPER_ARM, FOREARM, bend)
            j[side_ + "el"] = el
            d = math.hypot(t_[0] - el[0], t_[1] - el[1]) or 1.0
            j[side_ + "ha"] = add(el, ((t_[0] - el[0]) / d,
                                       (t_[1] - el[1]) / d), FOREARM)
        # Stand on the lowest foot.
        ground = max(j[s + k][1] for s in "lr" for k in ("an", "ft"))
        ground += 4.0
        self.joints = {k: (v[0], v[1] - ground) for k, v in j.items()}
        self.side = side
        self.right = right

    def point(self, where):
        return _offset(self.joints, where)


def stroke(p1, p2, width, colour, outline=None):
    out = []
    d = "M%.2f %.2f L%.2f %.2f" % (p1 + p2)
    if outline:
        out.append('<path d="%s" stroke="%s" stroke-width="%.2f" '
                   'stroke-linecap="round" fill="none"/>'
                   % (d, outline, width + 2.6))
    out.append('<path d="%s" stroke="%s" stroke-width="%.2f" '
               'stroke-linecap="round" fill="none"/>' % (d, colour, width))
    return out


def polyline(points, width, colour, outline=None):
    d = "M" + " L".join("%.2f %.2f" % p for p in points)
    out = []
    if outline:
        out.append('<path d="%s" stroke="%s" stroke-width="%.2f" '
                   'stroke-linecap="round" stroke-linejoin="round" '
                   'fill="none"/>' % (d, outline, width + 2.6))
    out.append('<path d="%s" stroke="%s" stroke-width="%.2f" '
               'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
               % (d, colour, width))
    return out


def draw_leg(f, s, far):
    j = f.joints
    colour = PANTS_FAR if far else PANTS
    out = polyline([j[s + "hp"], j[s + "kn"], j[s + "an"]], LEG_W, colour,
                   PANTS_LINE)
    out += stroke(j[s + "an"], j[s + "ft"], 6.5, SHOE)
    return out


def draw_arm(f, s, far):
    j = f.joints
    out = []
    # Sleeve to the elbow, bare forearm, round hand.
    out += stroke(j[s + "el"], j[s + "ha"], ARM_W - 2.0, SKIN, SKIN_LINE)
    out += stroke(j[s + "sh"], j[s + "el"], ARM_W, TOP_FAR if far else TOP,
                  TOP_LINE)
    hx, hy = j[s + "ha"]
    out.append('<circle cx="%.2f" cy="%.2f" r="3.6" fill="%s" stroke="%s" '
               'stroke-width="1.2"/>' % (hx, hy, SKIN, SKIN_LINE))
    return out


def draw_torso(f):
    j = f.joints
    out = []
    # Hips and seat in the trouser colour.
    out += stroke(j["lhp"], j["rhp"], LEG_W + 2, PANTS, PANTS_LINE)
    if f.side:
        out += stroke(j["neck"], f.point(("hip",)), 17.0, TOP, TOP_LINE)
    else:
        waist_l = add(j["lhp"], f.right, -0.5)
        waist_r = add(j["rhp"], f.right, 0.5)
        pts = [j["lsh"], j["rsh"], waist_r, waist_l]
        d = "M" + " L".join("%.2f %.2f" % p for p in pts) + " Z"
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="8.6" '
                   'stroke-linejoin="round"/>' % (d, TOP_LINE, TOP_LINE))
        out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" '
                   'stroke-linejoin="round"/>' % (d, TOP, TOP))
    return out


def draw_head(f):
    j = f.joints
    hx, hy = j["head"]
    face = f.pose.get("face", 0)
    out = ['<g transform="rotate(%.2f %.2f %.2f)">' % (f.head_angle, hx, hy)]
    # Neck first so the chin covers it.
    nx, ny = j["neck"]
    out.append('</g>')
    neck = stroke(j["neck"], add(j["neck"], (hx - nx, hy - ny), 0.5), 6.0,
                  SKIN, SKIN_LINE)
    out = neck + ['<g transform="rotate(%.2f %.2f %.2f)">'
                  % (f.head_angle, hx, hy)]
    r = HEAD_R
    back = -1 if face > 0 else 1
    if f.side or abs(face) > 0.5:
        # Ponytail at the back of the head.
        out.append('<ellipse cx="%.2f" cy="%.2f" rx="5.5" ry="8" fill="%s" '
                   'transform="rotate(%d %.2f %.2f)"/>'
                   % (hx + back * (r + 2), hy + 3, HAIR, -back * 25,
                      hx + back * (r + 2), hy + 3))
    else:
        # Shoulder-length bob behind the face.
        out.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" '
                   'rx="5" fill="%s"/>'
                   % (hx - r - 2.2, hy - 2, 2 * r + 4.4, r * 0.8, HAIR))
    out.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>'
               % (hx, hy - 1, r + 1.8, HAIR))
    fx = hx + face * 2.5
    out.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" stroke="%s" '
               'stroke-width="1.1"/>' % (fx, hy + 2.2, r - 1.2, SKIN,
                                          SKIN_LINE))
    # Fringe over the forehead.
    out.append('<path d="M%.2f %.2f Q%.2f %.2f %.2f %.2f Q%.2f %.2f %.2f %.2f '
               'Z" fill="%s"/>'
               % (hx - r - 0.5, hy + 1, hx + face * 6, hy - 8,
                  hx + r + 0.5, hy + 1, hx + face * 4, hy - r - 10,
                  hx - r - 0.5, hy + 1, HAIR))
    # Eyes and a small smile, shifted towards the way the face turns.
    ex = hx + face * 5.5
    if abs(face) > 0.8:
        eyes = [ex]
    else:
        eyes = [ex - 3.6, ex + 3.6]
    for x in eyes:
        out.append('<circle cx="%.2f" cy="%.2f" r="1.35" fill="#3a2a25"/>'
                   % (x, hy + 2.6))
    out.append('<path d="M%.2f %.2f Q%.2f %.2f %.2f %.2f" stroke="#b5475f" '
               'stroke-width="1.3" fill="none" stroke-linecap="round"/>'
               % (ex - 2.6 + face, hy + 6.6, ex + face, hy + 8.8,
                  ex + 2.6 + face, hy + 6.6))
    out.append('<circle cx="%.2f" cy="%.2f" r="1.8" fill="#f7a8b8" '
               'opacity="0.8"/>' % (ex + (4.5 if face <= 0.8 else -1)
                                    + 1.0, hy + 5.4))
    if abs(face) <= 0.8:
        out.append('<circle cx="%.2f" cy="%.2f" r="1.8" fill="#f7a8b8" '
                   'opacity="0.8"/>' % (ex - 5.5, hy + 5.4))
    out.append('</g>')
    return out


def arrow_head(tip, direction, size=7.5):
    dx, dy = direction
    n = math.hypot(dx, dy) or 1.0
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    px, py = -dy * size * 0.6, dx * size * 0.6
    return ('<path d="M%.2f %.2f L%.2f %.2f L%.2f %.2f Z" fill="%s" '
            'stroke="%s" stroke-width="1" stroke-linejoin="round"/>'
            % (tip[0], tip[1], bx + px, by + py, bx - px, by - py,
               ARROW, ARROW))


def draw_arrow(f, arrow):
    kind = arrow[0]
    both = arrow[-1] == "2"
    if kind == "line":
        pts = [f.point(arrow[1]), f.point(arrow[2])]
    elif kind == "arc":
        c = f.point(arrow[1])
        r, a0, a1 = arrow[2], arrow[3], arrow[4]
        n = max(8, int(abs(a1 - a0) / 6))
        pts = [add(c, dirv(a0 + (a1 - a0) * i / n), r) for i in range(n + 1)]
    else:  # ellipse segment, angles like dirv
        c = f.point(arrow[1])
        rx, ry, a0, a1 = arrow[2], arrow[3], arrow[4], arrow[5]
        n = max(8, int(abs(a1 - a0) / 6))
        pts = []
        for i in range(n + 1):
            vx, vy = dirv(a0 + (a1 - a0) * i / n)
            pts.append((c[0] + vx * rx, c[1] + vy * ry))
    # Shorten the line under the heads so the tips stay sharp.
    def trim(a, b, k=5.0):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        return b[0] - dx / n * k, b[1] - dy / n * k
    end_dir = (pts[-1][0] - pts[-2][0], pts[-1][1] - pts[-2][1])
    start_dir = (pts[0][0] - pts[1][0], pts[0][1] - pts[1][1])
    line = list(pts)
    line[-1] = trim(pts[-2], pts[-1])
    if both:
        line[0] = trim(pts[1], pts[0])
    out = polyline(line, 3.4, ARROW)
    out.append(arrow_head(pts[-1], end_dir))
    if both:
        out.append(arrow_head(pts[0], start_dir))
    return out


def draw_figure(f):
    pose = f.pose
    out = []
    arms = pose["arms"]
    legs = pose["legs"]
    for s, limb in zip("lr", arms):
        if limb[2] == "b":
            out += draw_arm(f, s, far=True)
    for s, limb in zip("lr", legs):
        if limb[2] == "b":
            out += draw_leg(f, s, far=f.side)
    out += draw_torso(f)
    for s, limb in zip("lr", legs):
        if limb[2] == "f":
            out += draw_leg(f, s, far=False)
    out += draw_head(f)
    for s, limb in zip("lr", arms):
        if limb[2] == "f":
            out += draw_arm(f, s, far=False)
    if pose.get("wrist"):
        # The stretched hand points its fingers up; the far hand (drawn
        # at the fingertips by "reach") pulls them back.
        hx, hy = f.joints["rha"]
        out += stroke((hx + 1, hy), (hx + 2, hy - 8), 5.0, SKIN, SKIN_LINE)
        lx, ly = f.joints["lha"]
        out.append('<circle cx="%.2f" cy="%.2f" r="3.6" fill="%s" '
                   'stroke="%s" stroke-width="1.2"/>'
                   % (lx, ly, SKIN, SKIN_LINE))
    for a in pose.get("arrows", []):
        out += draw_arrow(f, a)
    return out


def figure_bounds(f):
    xs, ys = [], []
    for x, y in f.joints.values():
        xs.append(x)
        ys.append(y)
    hx, hy = f.joints["head"]
    xs += [hx - HEAD_R - 4, hx + HEAD_R + 4]
    ys += [hy - HEAD_R - 4]
    # Arrows may reach past the body sideways; above the head there is
    # room enough in every cell, so they only widen the box.
    for a in f.pose.get("arrows", []):
        for where in a[1:]:
            if isinstance(where, tuple):
                xs.append(f.point(where)[0])
                if a[0] in ("arc", "ellipse"):
                    r = a[2]
                    xs += [f.point(where)[0] - r, f.point(where)[0] + r]
    return min(xs) - 6, min(ys) - 6, max(xs) + 6, max(ys) + 2


def build_svg():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'viewBox="0 0 %d %d">' % (WIDTH, HEIGHT, WIDTH, HEIGHT),
           '<rect width="%d" height="%d" fill="#ffffff"/>' % (WIDTH, HEIGHT)]
    title_h = 58
    out.append('<text x="%d" y="42" text-anchor="middle" font-family="%s" '
               'font-size="34" font-weight="bold" fill="%s" '
               'letter-spacing="4">%s</text>'
               % (WIDTH // 2, FONT, BADGE, TITLE))
    margin, gap = 8, 7
    row_h = (HEIGHT - title_h - margin - 3 * gap) / 4.0
    scale = 1.06
    for r, (first, count) in enumerate(ROWS):
        y0 = title_h + r * (row_h + gap)
        cell_w = (WIDTH - 2 * margin - (count - 1) * gap) / count
        for c in range(count):
            n = first + c
            x0 = margin + c * (cell_w + gap)
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" '
                       'rx="10" fill="#ffffff" stroke="%s" '
                       'stroke-width="2"/>' % (x0, y0, cell_w, row_h, FRAME))
            f = Figure(POSES[n])
            bx0, by0, bx1, by1 = figure_bounds(f)
            s = min(scale, (row_h - 10) / (by1 - by0),
                    (cell_w - 10) / (bx1 - bx0))
            # Centre the figure, nudged right (away from the number badge)
            # as far as the free space in the cell allows.
            slack = cell_w - 10 - (bx1 - bx0) * s
            cx = x0 + cell_w / 2 + min(20.0, max(0.0, slack / 2)) \
                - (bx0 + bx1) / 2 * s
            gy = y0 + row_h - 6
            out.append('<g transform="translate(%.2f %.2f) scale(%.3f)">'
                       % (cx, gy, s))
            # A soft floor shadow under the feet.
            fx = (f.joints["lan"][0] + f.joints["ran"][0]) / 2
            out.append('<ellipse cx="%.2f" cy="0" rx="22" ry="3.2" '
                       'fill="#e9edf3"/>' % fx)
            out += draw_figure(f)
            out.append('</g>')
            out.append('<circle cx="%.1f" cy="%.1f" r="15" fill="%s"/>'
                       % (x0 + 19, y0 + 19, BADGE))
            out.append('<text x="%.1f" y="%.1f" text-anchor="middle" '
                       'font-family="%s" font-size="%d" font-weight="bold" '
                       'fill="#ffffff">%d</text>'
                       % (x0 + 19, y0 + 26.5, FONT, 20 if n < 10 else 17, n))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    svg = build_svg()
    with open(SVG_PATH, "w", encoding="utf-8") as f:
        f.write(svg)
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "chart.png")
        ppm = os.path.join(tmp, "chart.ppm")
        enc = os.path.join(tmp, "encode_jpeg")
        subprocess.run(["rsvg-convert", "-w", str(WIDTH), "-h", str(HEIGHT),
                        "-b", "white", "-o", png, SVG_PATH], check=True)
        with Image.open(png) as im:
            im.convert("RGB").save(ppm)
        subprocess.run(["gcc", "-O2", "-o", enc,
                        os.path.join(HERE, "encode_jpeg.c"), "-ljpeg"],
                       check=True)
        subprocess.run([enc, ppm, JPEG_PATH, "90"], check=True)
    # The markers are checked by the unit test picture_decoding_test, on the
    # bytes the program embeds once it is built again.
    print("%s written; build and run picture_decoding_test to check it"
          % os.path.relpath(JPEG_PATH))


if __name__ == "__main__":
    main()
