"""The X display as a person sees it: windows created and mapped, drawing
on the screen (Damage), screenshots, and clicks."""
import os
import re
import select
import subprocess
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage, res


class Watcher:
    """Watches the X display: every window's creation and mapping, and all
    drawing on the screen (Damage on the root window). Event times are the
    moment the event was read from the socket (time.time(), realtime).

    The tree of windows (parent, mapped, size) is kept from the events
    themselves, so that seeing a window become viewable costs the server
    no request: a watcher that asked on every event would slow down the
    very X server it times, and would time the events read during its own
    requests late."""

    def __init__(self, with_damage=False):
        self.d = xdisplay.Display()
        self.d.set_error_handler(lambda *a, **k: None)
        self.root = self.d.screen().root
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        # Events read but not yet handed out (those after the one a wait
        # returned at).
        self.backlog = []
        # A window's creator never changes: asked of the server once.
        self.owners = {}
        # id -> [window, parent id, mapped, width, height]
        self.tree = {}
        self.d.res_query_version()
        self._select_tree(self.root, None)
        if with_damage:
            self.d.damage_query_version()
            self.root.damage_create(damage.DamageReportRawRectangles)
        self.d.flush()

    def _select(self, window):
        window.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)

    def _select_tree(self, window, parent):
        """Selects the events of the window and its descendants, and notes
        what they are now (windows that existed before their events were
        selected)."""
        self._select(window)
        try:
            attrs = window.get_attributes()
            geo = window.get_geometry()
            known = self.tree.get(window.id)
            self.tree[window.id] = [window, known[1] if known else parent, attrs.map_state != X.IsUnmapped,
                                    geo.width, geo.height]
            for child in window.query_tree().children:
                if child.id not in self.tree:
                    self._select_tree(child, window.id)
        except Exception:
            pass

    def _track(self, ev):
        if ev.type == X.CreateNotify:
            # The server hands the ids of a client that left to the next one.
            self.owners.pop(ev.window.id, None)
            self.tree[ev.window.id] = [ev.window, ev.parent.id, False, ev.width, ev.height]
            return True
        entry = self.tree.get(getattr(ev, "window", None) and ev.window.id)
        if entry is None:
            return False
        if ev.type == X.MapNotify:
            entry[2] = True
        elif ev.type == X.UnmapNotify:
            entry[2] = False
        elif ev.type == X.ReparentNotify:
            entry[1] = ev.parent.id
        elif ev.type == X.ConfigureNotify:
            entry[3], entry[4] = ev.width, ev.height
        elif ev.type == X.DestroyNotify:
            del self.tree[ev.window.id]
            self.owners.pop(ev.window.id, None)
        return False

    def pump(self, timeout):
        """Reads the events that come within timeout seconds; returns them as
        (time, event) pairs, each timed when it was read. Events Xlib has
        already read into its queue come first, without waiting on the
        socket: waiting there while they sit in the queue would time them
        up to the whole timeout late."""
        got, self.backlog = self.backlog, []
        if not got and not self.d.pending_events():
            select.select([self.d.fileno()], [], [], timeout)
        read = []
        while self.d.pending_events():
            read.append((time.time(), self.d.next_event()))
        # Only now the requests, and none that waits for a reply: the events
        # above are timed already. A new window's events are selected (its
        # own map and reparenting, its children's creation); a new top level's
        # creator is asked once, long before a prepared window is shown.
        for _, ev in read:
            if self._track(ev):
                self._select(ev.window)
        for _, ev in read:
            if ev.type == X.CreateNotify and ev.parent.id == self.root.id:
                self.window_pid(ev.window)
        got.extend(read)
        self.d.flush()
        return got

    def damage_until(self, end):
        """Every rectangle drawn on the screen until the time end, as
        (time, x, y, width, height)."""
        drawn = []
        while time.time() < end:
            for t, ev in self.pump(max(0.0, end - time.time())):
                if ev.type == self.d.extension_event.DamageNotify:
                    a = ev.area
                    drawn.append((t, a.x, a.y, a.width, a.height))
        return drawn

    def window_pid(self, window):
        """The pid of the X client that created the window (X-Resource), or
        else its _NET_WM_PID."""
        if window.id not in self.owners:
            self.owners[window.id] = self._ask_pid(window)
        return self.owners[window.id]

    def _ask_pid(self, window):
        try:
            reply = self.d.res_query_client_ids([{"client": window.id, "mask": res.LocalClientPIDMask}])
            for entry in reply.ids:
                if entry.value:
                    return int(entry.value[0])
        except Exception:
            pass
        try:
            prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
            return int(prop.value[0]) if prop and len(prop.value) else None
        except Exception:
            return None

    def _viewable(self, wid):
        while wid is not None and wid != self.root.id:
            entry = self.tree.get(wid)
            if entry is None or not entry[2]:
                return False
            wid = entry[1]
        return wid == self.root.id

    def _within(self, wid, top):
        while wid is not None:
            if wid == top:
                return True
            entry = self.tree.get(wid)
            wid = entry[1] if entry else None
        return False

    def _qualifying(self, min_size):
        """The ids of the viewable windows at least 8 x 8 (and min_size)."""
        need = min_size or (8, 8)
        return {wid for wid, (_, _, mapped, width, height) in self.tree.items()
                if mapped and width >= max(8, need[0]) and height >= max(8, need[1]) and self._viewable(wid)}

    def wait_owned_window(self, pids_fn, timeout, min_size=None):
        """Waits for a window of the program to become viewable (and at
        least min_size); returns (time, window): the time of the event that
        made it so (its map, its frame's, its move into a shown parent, its
        growing). Windows that were so already when the wait began do not
        count until they have stopped being so."""
        deadline = time.time() + timeout
        pids, pids_read = set(pids_fn()), time.time()
        before = self._qualifying(min_size)
        while time.time() < deadline:
            if time.time() - pids_read > 0.1:
                pids, pids_read = set(pids_fn()), time.time()
            if not pids:
                return None, None
            batch = self.pump(0.05)
            now = self._qualifying(min_size)
            for i, (t, ev) in enumerate(batch):
                if ev.type not in (X.MapNotify, X.ReparentNotify, X.ConfigureNotify):
                    continue
                for wid in now - before:
                    # Top levels' creators are known from their creation; a
                    # child's (a tray icon in the tray) is asked now.
                    if self._within(wid, ev.window.id) and self.window_pid(self.tree[wid][0]) in pids:
                        self.backlog = batch[i + 1:]
                        return t, self.tree[wid][0]
            before &= now
        return None, None


def xwininfo_geometry(wid):
    out = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True).stdout
    vals = {}
    for key, pat in (("x", r"Absolute upper-left X:\s+(-?\d+)"), ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                     ("w", r"Width:\s+(\d+)"), ("h", r"Height:\s+(\d+)")):
        m = re.search(pat, out)
        vals[key] = int(m.group(1)) if m else 0
    return vals


def find_window(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def screenshot(box=None):
    from PIL import ImageGrab
    return ImageGrab.grab(bbox=box, xdisplay=os.environ["DISPLAY"])


def click_start(title="PauzioV0.1"):
    """Clicks Pauzio's start button (client 64..136, 8..40) and checks that
    the caption changed. Returns the window and the moment of the click: the
    press and release are sent through XTest on a connection of the
    script's own, and the moment is taken when the server has answered a
    request sent after them, so it has taken the click by then (the
    program sees it a moment later, which counts against it)."""
    deadline = time.time() + 10
    wid = None
    while wid is None and time.time() < deadline:
        wid = find_window(title)
        time.sleep(0.05)
    if wid is None:
        raise SystemExit(f"no window titled {title}")
    subprocess.run(["xdotool", "windowactivate", "--sync", str(wid)], capture_output=True)
    g = xwininfo_geometry(wid)
    box = (g["x"] + 64, g["y"] + 8, g["x"] + 136, g["y"] + 40)
    before = screenshot(box).tobytes()
    d = xdisplay.Display()
    d.screen().root.warp_pointer(g["x"] + 100, g["y"] + 24)
    d.sync()
    time.sleep(0.05)
    d.xtest_fake_input(X.ButtonPress, 1)
    d.xtest_fake_input(X.ButtonRelease, 1)
    d.sync()
    clicked = time.time()
    d.close()
    for _ in range(100):
        time.sleep(0.02)
        if screenshot(box).tobytes() != before:
            return wid, clicked
    raise SystemExit("the start button did not change after the click")


def label_and_chart(img, width, height):
    """Whether a screenshot shows the label (a black 344 x 80 box in the
    middle with light text) over the chart (white background, dark lines)."""
    left, top = (width - 344) // 2, (height - 80) // 2
    px = img.load()
    box = [px[x, y] for x in range(left + 4, left + 340, 3) for y in range(top + 4, top + 76, 3)]
    black = sum(1 for p in box if max(p[:3]) < 40)
    light = sum(1 for p in box if min(p[:3]) > 120)
    outside = [px[x, y] for x in range(0, width, 7) for y in range(0, height, 7)
               if not (left - 10 <= x < left + 354 and top - 10 <= y < top + 90)]
    white = sum(1 for p in outside if min(p[:3]) > 230)
    dark = sum(1 for p in outside if max(p[:3]) < 128)
    return {"label_black": black / len(box), "label_light": light / len(box),
            "chart_white": white / len(outside), "chart_dark": dark / len(outside),
            "ok": black / len(box) > 0.5 and light / len(box) > 0.01
            and white / len(outside) > 0.5 and dark / len(outside) > 0.005}


def full_cover_time(events, width, height, cell=16):
    """The time of the damage event that completed a cover of the whole
    screen (in cells of 16 px), or None."""
    cols, rows = (width + cell - 1) // cell, (height + cell - 1) // cell
    grid = bytearray(cols * rows)
    left = cols * rows
    for t, x, y, w, h in events:
        for r in range(max(0, y // cell), min(rows, (y + h + cell - 1) // cell)):
            row = grid[r * cols:(r + 1) * cols]
            c0, c1 = max(0, x // cell), min(cols, (x + w + cell - 1) // cell)
            left -= c1 - c0 - sum(row[c0:c1])
            grid[r * cols + c0:r * cols + c1] = b"\x01" * (c1 - c0)
        if left <= 0:
            return t
    return None


def last_in_burst(events, gap=0.15):
    """The last damage event of the first burst (events less than gap s
    apart)."""
    if not events:
        return None
    last = events[0][0]
    for t, *_ in events[1:]:
        if t - last > gap:
            break
        last = t
    return last
