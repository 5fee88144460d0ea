#!/usr/bin/python3
"""Measurements for the benchmark, one program at a time on the X display
in $DISPLAY (started by run.sh). Each subcommand writes one JSON file.

  startup  NAME OUT.json            start to first window mapped, N runs
  idle     NAME OUT.json            memory after 20 s, CPU and wake-ups idle
  tick     OUT.json                 Pauzio only: hourly tick to painted rest window
  tickcpu  OUT.json                 Pauzio only: CPU per countdown tick, peak RSS

NAME is pauzio, workrave or safe-eyes (not "safeeyes": Safe Eyes quits
when another Python process has that word alone in its command line). Paths to Pauzio's binaries come from
PAUZIO and PAUZIO_E2E in the environment.
"""
import argparse
import json
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage, res

CLK_TCK = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


def log(*args):
    print("[bench]", *args, file=sys.stderr, flush=True)


# --- Processes -------------------------------------------------------------

def _ppid_map():
    out = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        out[int(entry)] = int(stat[stat.rindex(")") + 2:].split()[1])
    return out


def process_tree(pid):
    """The pid and all its descendants that are still alive."""
    parents = _ppid_map()
    if pid not in parents:
        return []
    tree, todo = [], [pid]
    while todo:
        p = todo.pop()
        tree.append(p)
        todo.extend(c for c, pp in parents.items() if pp == p)
    return tree


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def tasks(pid):
    try:
        return [int(t) for t in os.listdir(f"/proc/{pid}/task")]
    except OSError:
        return []


def cpu_counters(pids):
    """utime+stime (s, from stat, 1/CLK_TCK resolution), run time (s, from
    schedstat, ns resolution) and context switches, summed over all threads
    of all the processes."""
    ticks = run_ns = vol = invol = 0
    per_task = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            # utime, stime (and the children's, for helpers that ended).
            ticks += sum(int(x) for x in fields[11:15])
        except OSError:
            continue
        for tid in tasks(pid):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    ns = int(f.read().split()[0])
                    run_ns += ns
                    per_task[tid] = ns
                with open(f"/proc/{pid}/task/{tid}/status") as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches"):
                            vol += int(line.split()[1])
                        elif line.startswith("nonvoluntary_ctxt_switches"):
                            invol += int(line.split()[1])
            except OSError:
                pass
    return {"cpu_s": ticks / CLK_TCK, "run_s": run_ns / 1e9, "ctxsw": vol + invol,
            "vol": vol, "invol": invol, "tasks": per_task}


def run_delta(a, b):
    """Run time (s) between two cpu_counters() readings, thread by thread: a
    thread that ended in between (Qt's pool threads end after 30 s idle)
    takes its run time with it, so it counts for nothing rather than for
    minus all it ever ran."""
    ns = 0
    for tid, value in b["tasks"].items():
        ns += value - a["tasks"].get(tid, 0)
    return ns / 1e9


def memory(pids):
    """Rss, Pss and Uss (Private_Clean + Private_Dirty) in kB, summed."""
    total = {"rss": 0, "pss": 0, "uss": 0}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    key, _, rest = line.partition(":")
                    value = rest.split()
                    if not value or not value[0].isdigit():
                        continue
                    if key == "Rss":
                        total["rss"] += int(value[0])
                    elif key == "Pss":
                        total["pss"] += int(value[0])
                    elif key in ("Private_Clean", "Private_Dirty"):
                        total["uss"] += int(value[0])
        except OSError:
            pass
    return total


FONT_RE = re.compile(r"\.(ttf|ttc|otf|pfb|pcf(\.gz)?)$|/fonts?/", re.I)


def mapping_group(path):
    if not path:
        return "[anon]"
    if path.startswith("[stack"):
        return "[stack]"
    if path.startswith("["):
        return path
    if FONT_RE.search(path):
        return "fonts"
    if path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd:"):
        return "shared memory (" + path.split()[0].rstrip(":").split("/")[-1].split(":")[0] + ")"
    if "/fontconfig/" in path or path.endswith(".cache-8") or path.endswith(".cache-7"):
        return "fontconfig cache"
    return os.path.basename(path.split(" (deleted)")[0])


def breakdown(pid):
    """USS and RSS in kB per mapped file (each library once), heap and
    anonymous memory, from /proc/PID/smaps."""
    groups = {}
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split(None, 5)
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                path = head[5].strip() if len(head) > 5 else ""
                current = groups.setdefault(mapping_group(path), {"rss": 0, "uss": 0, "pss": 0})
                continue
            key = head[0].rstrip(":")
            if current is None or len(head) < 2 or not head[1].isdigit():
                continue
            if key == "Rss":
                current["rss"] += int(head[1])
            elif key == "Pss":
                current["pss"] += int(head[1])
            elif key in ("Private_Clean", "Private_Dirty"):
                current["uss"] += int(head[1])
    return groups


def sharers(pids):
    """Other processes on the machine that map the program's largest shared
    libraries: they make its PSS smaller and its USS no larger."""
    libs = {}
    for pid in pids:
        for name, g in breakdown(pid).items():
            if ".so" in name:
                libs[name] = libs.get(name, 0) + g["rss"] - g["uss"]
    top = [n for n, _ in sorted(libs.items(), key=lambda kv: -kv[1])[:3]]
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in pids:
            continue
        try:
            with open(f"/proc/{entry}/maps") as f:
                text = f.read()
        except OSError:
            continue
        for lib in top:
            if "/" + lib in text:
                found.setdefault(lib, []).append(comm(int(entry)))
    return {lib: found.get(lib, []) for lib in top}


def status_field(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return None


# --- Private D-Bus buses -----------------------------------------------------

class Buses:
    """A session bus and a stand-in system bus of our own, so every program
    sees the same empty buses and nothing outlives the measurement."""

    def __init__(self):
        self.pids = []
        self.env = {}
        for var in ("DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"):
            out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                                  "--print-pid=1"], capture_output=True, text=True, check=True).stdout
            address, pid = out.split()[:2]
            self.env[var] = address
            self.pids.append(int(pid))

    def stop(self):
        for pid in self.pids:
            for p in reversed(process_tree(pid)):
                try:
                    os.kill(p, signal.SIGTERM)
                except OSError:
                    pass
        self.pids = []


# --- Programs ----------------------------------------------------------------

def program_command(name):
    if name == "pauzio":
        return [os.environ["PAUZIO"]]
    if name == "pauzio_e2e":
        return [os.environ["PAUZIO_E2E"]]
    if name == "workrave":
        return ["workrave"]
    if name == "safe-eyes":
        return ["safeeyes"]
    raise SystemExit(f"unknown program {name}")


class Program:
    def __init__(self, name, home, extra_env=None, prefix=()):
        self.buses = Buses()
        env = dict(os.environ)
        env.update(self.buses.env)
        env["HOME"] = home
        for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
            env.pop(var, None)
        env.update(extra_env or {})
        self.cmd = list(prefix) + program_command(name)
        self.env = env
        self.proc = None

    def start(self):
        self.proc = subprocess.Popen(self.cmd, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        return self.proc.pid

    def pids(self):
        return process_tree(self.proc.pid) if self.proc else []

    def stop(self):
        if self.proc and self.proc.poll() is None:
            for p in reversed(self.pids()):
                try:
                    os.kill(p, signal.SIGTERM)
                except OSError:
                    pass
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                pass
            for p in self.pids():
                try:
                    os.kill(p, signal.SIGKILL)
                except OSError:
                    pass
            self.proc.wait()
        # Whatever the program left behind in its session ends with it.
        if self.proc:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except OSError:
                pass
        self.buses.stop()
        time.sleep(0.5)


# --- X ---------------------------------------------------------------------------

class Watcher:
    """Watches the X display: every window's creation and mapping, and all
    drawing on the screen (Damage on the root window). Event times are the
    moment the event was read from the socket (time.time(), realtime)."""

    def __init__(self, with_damage=False):
        self.d = xdisplay.Display()
        self.d.set_error_handler(lambda *a, **k: None)
        self.root = self.d.screen().root
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.events = []
        self.d.res_query_version()
        self._select_tree(self.root)
        if with_damage:
            self.d.damage_query_version()
            self.root.damage_create(damage.DamageReportRawRectangles)
        self.d.flush()

    def _select(self, window):
        window.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)

    def _select_tree(self, window):
        self._select(window)
        try:
            for child in window.query_tree().children:
                self._select_tree(child)
        except Exception:
            pass

    def pump(self, timeout):
        """Reads the events that come within timeout seconds; returns them as
        (time, event) pairs."""
        got = []
        ready, _, _ = select.select([self.d.fileno()], [], [], timeout)
        now = time.time()
        if ready or self.d.pending_events():
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.CreateNotify:
                    self._select(ev.window)
                got.append((now, ev))
        self.d.flush()
        return got

    def window_pid(self, window):
        """The pid of the X client that created the window (X-Resource), or
        else its _NET_WM_PID."""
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

    def owned_viewable(self, window, pids, depth=2):
        """The window or a descendant that belongs to one of pids, is
        viewable and larger than 8 x 8, or None."""
        try:
            if self.window_pid(window) in pids:
                attrs = window.get_attributes()
                geo = window.get_geometry()
                if attrs.map_state == X.IsViewable and geo.width >= 8 and geo.height >= 8:
                    return window
            if depth > 0:
                for child in window.query_tree().children:
                    found = self.owned_viewable(child, pids, depth - 1)
                    if found is not None:
                        return found
        except Exception:
            pass
        return None

    def wait_owned_window(self, pids_fn, timeout, min_size=None):
        """Waits for a window of the program to become viewable; returns
        (time, window). Checks on each MapNotify, and every 5 ms the windows
        of the program it has seen created (in case a map went by unseen)."""
        deadline = time.time() + timeout
        created = []
        while time.time() < deadline:
            if not pids_fn():
                return None, None
            for t, ev in self.pump(0.005):
                if ev.type == X.CreateNotify:
                    created.append(ev.window)
                if ev.type == X.MapNotify:
                    found = self.owned_viewable(ev.window, set(pids_fn()))
                    if found is not None and self._big_enough(found, min_size):
                        return t, found
            pids = set(pids_fn())
            for window in created:
                found = self.owned_viewable(window, pids, depth=0)
                if found is not None and self._big_enough(found, min_size):
                    return time.time(), found
        return None, None

    @staticmethod
    def _big_enough(window, min_size):
        if not min_size:
            return True
        geo = window.get_geometry()
        return geo.width >= min_size[0] and geo.height >= min_size[1]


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
    the caption changed."""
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
    subprocess.run(["xdotool", "mousemove", str(g["x"] + 100), str(g["y"] + 24), "click", "1"], check=True)
    clicked = time.time()
    for _ in range(100):
        time.sleep(0.02)
        if screenshot(box).tobytes() != before:
            return wid, clicked
    raise SystemExit("the start button did not change after the click")


# --- Subcommands -------------------------------------------------------------------

def cmd_startup(args):
    watcher = Watcher()
    times = []
    for run in range(args.runs):
        prog = Program(args.name, args.home)
        t0 = time.time()
        prog.start()
        t1, window = watcher.wait_owned_window(prog.pids, 20 if run == 0 else 60)
        if t1 is None and run == 0:
            # Safe Eyes shows nothing on the run that creates its settings;
            # the warm-up run is not counted anyway.
            log(f"{args.name} warm-up run: no window within 20 s")
            prog.stop()
            times.append(None)
            continue
        if t1 is None:
            prog.stop()
            raise SystemExit(f"{args.name}: no window within 60 s")
        ms = (t1 - t0) * 1000
        geo = window.get_geometry()
        log(f"{args.name} run {run}: first window 0x{window.id:x} {geo.width}x{geo.height} after {ms:.1f} ms")
        times.append(ms)
        # Let it settle before it is stopped, so the next start is as warm.
        time.sleep(2)
        prog.stop()
    kept = times[1:] if len(times) > 1 else times
    result = {"name": args.name, "runs_ms": times, "discarded_ms": times[:1],
              "median_ms": statistics.median(kept)}
    json.dump(result, open(args.out, "w"), indent=1)


def strace_summary(pids, seconds, out_file):
    """Attaches strace -f -c to the processes for the given time; returns the
    number of system calls and the busiest ones."""
    cmd = ["strace", "-f", "-c", "-o", out_file]
    for pid in pids:
        cmd += ["-p", str(pid)]
    tracer = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    tracer.send_signal(signal.SIGINT)
    tracer.wait(30)
    calls, top = 0, []
    with open(out_file) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 5 and parts[0][0].isdigit():
                name = parts[-1]
                n = int(parts[3])
                if name == "total":
                    calls = n
                else:
                    top.append((n, name))
    top.sort(reverse=True)
    return calls, [f"{name} {n}" for n, name in top[:6]]


def cmd_idle(args):
    watcher = Watcher()
    prog = Program(args.name, args.home)
    prog.start()
    t, window = watcher.wait_owned_window(prog.pids, 60)
    if t is None:
        prog.stop()
        raise SystemExit(f"{args.name}: no window within 60 s")
    time.sleep(2)
    if args.name == "pauzio":
        click_start()
    log(f"{args.name}: armed, idle {args.settle} s before the memory snapshot")
    time.sleep(args.settle)
    pids = prog.pids()
    result = {"name": args.name, "processes": [f"{p} {comm(p)}" for p in pids]}
    result["memory_kb"] = memory(pids)
    if args.breakdown:
        result["breakdown_kb"] = breakdown(prog.proc.pid)
        result["threads"] = len(tasks(prog.proc.pid))
        with open(f"/proc/{prog.proc.pid}/maps") as f:
            libs = sorted({l.split()[-1] for l in f if ".so" in l})
        result["libraries"] = libs
    result["sharers"] = sharers(pids)
    log(f"{args.name}: memory {result['memory_kb']}; CPU and wake-ups over {args.idle} s")
    before = cpu_counters(pids)
    t0 = time.time()
    time.sleep(args.idle)
    pids = prog.pids()
    after = cpu_counters(pids)
    span = time.time() - t0
    result["idle_s"] = span
    result["cpu_ms"] = (after["cpu_s"] - before["cpu_s"]) * 1000
    result["run_ms"] = run_delta(before, after) * 1000
    result["ctxsw"] = after["ctxsw"] - before["ctxsw"]
    result["ctxsw_per_s"] = result["ctxsw"] / span
    log(f"{args.name}: {result['run_ms']:.1f} ms CPU, {result['ctxsw']} context switches; strace {args.strace} s")
    calls, top = strace_summary(pids, args.strace, os.path.join(args.home, f"strace-{args.name}.txt"))
    result["strace_s"] = args.strace
    result["syscalls"] = calls
    result["syscalls_per_s"] = calls / args.strace
    result["syscalls_top"] = top
    prog.stop()
    json.dump(result, open(args.out, "w"), indent=1)


POLL_RE = re.compile(r"^(\d+)\s+(\d+\.\d+) (poll|ppoll)\((.*)\) = (\d+).*<(\d+\.\d+)>$")


def parse_polls(path, main_pid):
    """Returns (return time, timeout ms, result) of the main thread's poll
    calls from an strace -f -ttt -T log."""
    out = []
    pending = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip()
            m = re.match(r"^(\d+)\s+(\d+\.\d+) (poll|ppoll)\((.*) <unfinished \.\.\.>$", line)
            if m:
                pending[int(m.group(1))] = (float(m.group(2)), m.group(4))
                continue
            m = re.match(r"^(\d+)\s+(\d+\.\d+) <\.\.\. (poll|ppoll) resumed>(.*)\) = (\d+).*<(\d+\.\d+)>$", line)
            if m:
                pid = int(m.group(1))
                if pid in pending:
                    start, argstr = pending.pop(pid)
                    argstr += m.group(4)
                    if pid == main_pid:
                        out.append((start + float(m.group(6)), _poll_timeout(m.group(3), argstr), int(m.group(5))))
                continue
            m = POLL_RE.match(line)
            if m and int(m.group(1)) == main_pid:
                out.append((float(m.group(2)) + float(m.group(6)), _poll_timeout(m.group(3), m.group(4)),
                            int(m.group(5))))
    return out


def _poll_timeout(kind, argstr):
    if kind == "poll":
        m = re.search(r", (-?\d+)$", argstr.strip())
        return int(m.group(1)) if m else None
    m = re.search(r"tv_sec=(\d+), tv_nsec=(\d+)", argstr)
    return int(m.group(1)) * 1000 + int(m.group(2)) / 1e6 if m else -1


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


def cmd_tick(args):
    width, height = (int(v) for v in args.size.split("x"))
    hour_ms = args.hour_ms
    trace_log = os.path.join(args.home, f"tick-{args.size}.strace")
    watcher = Watcher(with_damage=True)
    prog = Program("pauzio_e2e", args.home, {"PAUZIO_E2E_HOUR_MS": str(hour_ms)},
                   prefix=["strace", "-f", "-ttt", "-T", "--seccomp-bpf", "-e", "trace=poll,ppoll",
                           "-o", trace_log])
    prog.start()

    def app_pids():
        return [p for p in prog.pids() if comm(p) != "strace"]

    t, main = watcher.wait_owned_window(prog.pids, 60)
    if t is None:
        prog.stop()
        raise SystemExit("pauzio_e2e: no window")
    time.sleep(1)
    app_pid = app_pids()[0]
    _, clicked = click_start()
    samples = []
    for k in range(args.ticks):
        t_map, rest = watcher.wait_owned_window(prog.pids, 2 * hour_ms / 1000 + 10, min_size=(width, height))
        if t_map is None:
            prog.stop()
            raise SystemExit("no rest window")
        # Everything drawn on the screen in the next 700 ms (the countdown's
        # next second comes 1 s after the tick).
        damage_events = []
        end = t_map + 0.7
        while time.time() < end:
            for t, ev in watcher.pump(max(0.0, end - time.time())):
                if ev.type == watcher.d.extension_event.DamageNotify:
                    a = ev.area
                    damage_events.append((t, a.x, a.y, a.width, a.height))
        shot = screenshot()
        check = label_and_chart(shot, width, height)
        samples.append({"map": t_map, "damage": damage_events, "check": check})
        log(f"{args.size} tick {k}: mapped, {len(damage_events)} damage events, looks right: {check['ok']}")
        if not check["ok"]:
            shot.save(os.path.join(args.home, f"tick-{args.size}-{k}.png"))
        subprocess.run(["xdotool", "windowactivate", "--sync", str(rest.id)], capture_output=True)
        subprocess.run(["xdotool", "key", "Escape"], capture_output=True)
        deadline = time.time() + 3
        while time.time() < deadline:
            watcher.pump(0.02)
            try:
                if rest.get_attributes().map_state != X.IsViewable:
                    break
            except Exception:
                break
    prog.stop()

    polls = parse_polls(trace_log, app_pid)
    results = []
    for s in samples:
        # The tick: the main thread's last poll that blocked with a timeout
        # and timed out, before the rest window was mapped.
        ticks = [r for r, timeout, res in polls if res == 0 and timeout and timeout > 0 and r <= s["map"]]
        if not ticks:
            continue
        tick = ticks[-1]
        after = [d for d in s["damage"] if d[0] >= tick]
        covered = full_cover_time(after, width, height)
        last_burst = last_in_burst(after)
        results.append({"tick": tick, "tick_to_map_ms": (s["map"] - tick) * 1000,
                        "tick_to_full_damage_ms": (covered - tick) * 1000 if covered else None,
                        "tick_to_last_damage_ms": (last_burst - tick) * 1000 if last_burst else None,
                        "damage": [(round((d[0] - tick) * 1000, 2),) + d[1:] for d in after[:40]],
                        "check": s["check"]})
    painted = [r["tick_to_last_damage_ms"] for r in results if r["tick_to_last_damage_ms"] is not None
               and r["check"]["ok"]]
    out = {"size": args.size, "hour_ms": hour_ms, "samples": results,
           "paint_ms_median": statistics.median(painted) if painted else None,
           "paint_ms_max": max(painted) if painted else None,
           "map_ms_median": statistics.median(r["tick_to_map_ms"] for r in results) if results else None,
           "all_looked_right": all(s["check"]["ok"] for s in samples)}
    json.dump(out, open(args.out, "w"), indent=1)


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


def cmd_tickcpu(args):
    width, height = (int(v) for v in args.size.split("x"))
    watcher = Watcher()
    wait_s = args.window + 4
    prog = Program("pauzio_e2e", args.home, {"PAUZIO_E2E_HOUR_MS": str(wait_s * 1000)})
    prog.start()
    t, main = watcher.wait_owned_window(prog.pids, 60)
    time.sleep(1)
    _, clicked = click_start()
    pid = prog.proc.pid
    time.sleep(2)
    a = cpu_counters([pid])
    time.sleep(args.window)
    b = cpu_counters([pid])
    idle_rate = run_delta(a, b) / args.window
    idle_ctx = (b["ctxsw"] - a["ctxsw"]) / args.window
    t_map, rest = watcher.wait_owned_window(prog.pids, wait_s + 10, min_size=(width, height))
    if t_map is None:
        prog.stop()
        raise SystemExit("no rest window")
    hwm_start = status_field(pid, "VmHWM")
    # The first second shows two lines, the countdown starts with the second.
    time.sleep(2.5)
    c = cpu_counters([pid])
    time.sleep(args.ticks)
    d = cpu_counters([pid])
    hwm = status_field(pid, "VmHWM")
    rss = status_field(pid, "VmRSS")
    xvfb = None
    prog.stop()
    per_tick = (run_delta(c, d) - idle_rate * args.ticks) / args.ticks * 1000
    out = {"size": args.size, "ticks": args.ticks, "idle_ms_per_s": idle_rate * 1000,
           "idle_ctxsw_per_s": idle_ctx,
           "break_ms": run_delta(c, d) * 1000, "cpu_ms_per_tick": per_tick,
           "stat_ms_per_tick": (d["cpu_s"] - c["cpu_s"]) / args.ticks * 1000,
           "ctxsw_per_tick": (d["ctxsw"] - c["ctxsw"]) / args.ticks,
           "vm_hwm_kb": hwm, "vm_hwm_at_map_kb": hwm_start, "vm_rss_kb": rss}
    log(f"{args.size}: {per_tick:.3f} ms CPU per countdown tick, VmHWM {hwm} kB")
    json.dump(out, open(args.out, "w"), indent=1)


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    p = sub.add_parser("startup")
    p.add_argument("name")
    p.add_argument("out")
    p.add_argument("--runs", type=int, default=6)
    p = sub.add_parser("idle")
    p.add_argument("name")
    p.add_argument("out")
    p.add_argument("--settle", type=float, default=20)
    p.add_argument("--idle", type=float, default=600)
    p.add_argument("--strace", type=float, default=60)
    p.add_argument("--breakdown", action="store_true")
    p = sub.add_parser("tick")
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--ticks", type=int, default=5)
    p.add_argument("--hour-ms", type=int, default=3000)
    p = sub.add_parser("tickcpu")
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--ticks", type=int, default=30)
    p.add_argument("--window", type=int, default=30)
    for p in sub.choices.values():
        p.add_argument("--home", default=os.environ.get("BENCH_HOME") or tempfile.mkdtemp(prefix="bench-home-"))
    args = ap.parse_args()
    {"startup": cmd_startup, "idle": cmd_idle, "tick": cmd_tick, "tickcpu": cmd_tickcpu}[args.cmd](args)


if __name__ == "__main__":
    main()
