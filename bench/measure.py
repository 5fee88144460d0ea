#!/usr/bin/python3
"""Measurements for the benchmark, one program at a time on the X display
in $DISPLAY (started by run.sh). Each subcommand writes one JSON file.

  startup   NAME OUT.json   start to first window mapped, N runs
  idle      NAME OUT.json   memory after 20 s, CPU and wake-ups idle
  added     NAME OUT.json   memory added to a bare desktop after 20 s
  tick      OUT.json        Pauzio: hourly tick to the break on the screen
  tickcpu   OUT.json        Pauzio: CPU per countdown tick, peak memory of a
                            break, threads before and after it
  peerbreak NAME OUT.json   a peer: break request to the break on the screen
  breaknow  NAME OUT.json   Pauzio or Workrave: a break asked for now, over
                            the bus and by a launch, to the break on the screen

NAME is pauzio, workrave or safe-eyes (not "safeeyes": Safe Eyes quits
when another Python process has that word alone in its command line).
Paths to Pauzio's binaries come from PAUZIO and PAUZIO_E2E in the
environment.
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import ImageChops
from Xlib import X

from procfs import (breakdown, comm, cpu_counters, memory, reset_peak, run_delta, sharers, status_field,
                    tasks)
from break_now import cmd_breaknow
from desktop import added_kb, desktop_frames, warm_up
from programs import Program
from server_memory import pixmap_bytes, side_by_side
from short_tick import cmd_shorttick
from xwatch import Watcher, click_start, full_cover_time, label_and_chart, last_in_burst, screenshot


def log(*args):
    print("[bench]", *args, file=sys.stderr, flush=True)


def write(path, result):
    with open(path, "w") as f:
        json.dump(result, f, indent=1)


def cmd_startup(args):
    watcher = Watcher()
    log(f"GTK warm-up client: window after {warm_up(watcher, args.home)} ms")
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
    write(args.out, result)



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



def start_armed(args, warm):
    """Starts the program (after a GTK warm-up client if warm), arms it and
    leaves it the settle time; returns it and the memory it added to the
    desktop by then (kB)."""
    watcher = Watcher()
    if warm:
        log(f"GTK warm-up client: window after {warm_up(watcher, args.home)} ms")
    time.sleep(1)
    before = desktop_frames()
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
    added = added_kb(before, prog.pids())
    log(f"{args.name}: {added} kB added to the desktop ({'after a GTK client' if warm else 'bare'})")
    return prog, added


def cmd_added(args):
    """The memory a program adds to a bare desktop: no GTK client before it."""
    prog, added = start_armed(args, warm=False)
    prog.stop()
    write(args.out, {"name": args.name, "added_kb": added})


def cmd_idle(args):
    prog, added = start_armed(args, warm=True)
    pids = prog.pids()
    result = {"name": args.name, "processes": [f"{p} {comm(p)}" for p in pids], "added_kb": added}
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
    # Not in the program's home: Pauzio watches its settings folder there
    # (and the folders above it until it exists), and strace's writes would
    # wake it.
    fd, strace_out = tempfile.mkstemp(prefix=f"strace-{args.name}-")
    os.close(fd)
    calls, top = strace_summary(pids, args.strace, strace_out)
    os.unlink(strace_out)
    result["strace_s"] = args.strace
    result["syscalls"] = calls
    result["syscalls_per_s"] = calls / args.strace
    result["syscalls_top"] = top
    prog.stop()
    write(args.out, result)



def read_wakes(path):
    with open(path) as f:
        return [float(line.split()[0]) for line in f if line.strip()]


def tick_before(wakes, t_map, quiet=0.1):
    """The hour's tick: the first time the main thread ran after at least
    `quiet` seconds of rest, before the rest window was mapped. The first
    wake written down counts as after rest: the watch starts after a rest."""
    before = [w for w in wakes if w <= t_map]
    for i in range(len(before) - 1, -1, -1):
        if i == 0 or before[i] - before[i - 1] >= quiet:
            return before[i]
    return None


def cmd_tick(args):
    width, height = (int(v) for v in args.size.split("x"))
    wake_log = os.path.join(args.home, f"tick-{args.size}.wakes")
    watcher = Watcher(with_damage=True)
    if args.interval_minutes:
        # The program as shipped, in real time: breaks every few minutes.
        hour_ms = args.interval_minutes * 60_000
        prog = Program("pauzio", args.home, args=["--interval", str(args.interval_minutes), "--break", "1"])
    else:
        hour_ms = args.hour_ms
        prog = Program("pauzio_e2e", args.home, {"PAUZIO_E2E_HOUR_MS": str(hour_ms)})
    prog.start()
    t, _ = watcher.wait_owned_window(prog.pids, 60)
    if t is None:
        prog.stop()
        raise SystemExit(f"{prog.cmd[0]}: no window")
    time.sleep(1)
    _, clicked = click_start()
    # The main thread's wakes, watched without stopping it (its id is the
    # process id), only around each due moment.
    wakes = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "wakes.py"),
                              str(prog.proc.pid), wake_log, f"{clicked + hour_ms / 1000:.6f}", str(hour_ms / 1000)])
    samples = []
    for k in range(args.ticks):
        t_map, rest = watcher.wait_owned_window(prog.pids, 2 * hour_ms / 1000 + 10, min_size=(width, height))
        if t_map is None:
            prog.stop()
            raise SystemExit("no rest window")
        # Everything drawn on the screen in the next 700 ms (the countdown's
        # next second comes 1 s after the tick).
        damage_events = watcher.damage_until(t_map + 0.7)
        shot = screenshot()
        check = label_and_chart(shot, width, height)
        samples.append({"map": t_map, "damage": damage_events, "check": check})
        log(f"{args.size} tick {k}: mapped, {len(damage_events)} damage events, looks right: {check['ok']}")
        if not check["ok"]:
            shot.save(os.path.join(args.home, f"tick-{args.size}-{k}.png"))
        close_break(watcher, rest)
    wakes.kill()
    wakes.wait()
    prog.stop()

    woken = read_wakes(wake_log)
    hour_s = hour_ms / 1000
    results = []
    for s in samples:
        # Its due moment: the click + n hours, for the hour it came in.
        n = max(1, round((s["map"] - clicked) / hour_s))
        due = clicked + n * hour_s
        after_due = [d for d in s["damage"] if d[0] >= due]
        last_from_due = last_in_burst(after_due)
        r = {"hour": n, "due": due, "due_to_map_ms": (s["map"] - due) * 1000,
             "due_to_last_damage_ms": (last_from_due - due) * 1000 if last_from_due else None,
             "check": s["check"]}
        tick = tick_before(woken, s["map"])
        if tick is not None:
            after = [d for d in s["damage"] if d[0] >= tick]
            covered = full_cover_time(after, width, height)
            last_burst = last_in_burst(after)
            r.update({"tick": tick, "due_to_tick_ms": (tick - due) * 1000,
                      "tick_to_map_ms": (s["map"] - tick) * 1000,
                      "tick_to_full_damage_ms": (covered - tick) * 1000 if covered else None,
                      "tick_to_last_damage_ms": (last_burst - tick) * 1000 if last_burst else None,
                      "damage": [(round((d[0] - tick) * 1000, 2),) + d[1:] for d in after[:40]]})
        results.append(r)

    def figures(key):
        return [r[key] for r in results if r.get(key) is not None and r["check"]["ok"]]

    def median_of(key):
        values = figures(key)
        return statistics.median(values) if values else None

    def max_of(key):
        values = figures(key)
        return max(values) if values else None

    out = {"size": args.size, "hour_ms": hour_ms, "clicked": clicked, "samples": results,
           # From the due moment on the grid of the click, as a person
           # would time it.
           "due_paint_ms_median": median_of("due_to_last_damage_ms"),
           "due_paint_ms_max": max_of("due_to_last_damage_ms"),
           "due_first_paint_ms": results[0]["due_to_last_damage_ms"] if results else None,
           "due_tick_ms_median": median_of("due_to_tick_ms"),
           # From the program's own tick.
           "paint_ms_median": median_of("tick_to_last_damage_ms"),
           "paint_ms_max": max_of("tick_to_last_damage_ms"),
           "first_paint_ms": results[0].get("tick_to_last_damage_ms") if results else None,
           "map_ms_median": median_of("tick_to_map_ms"),
           "all_looked_right": all(s["check"]["ok"] for s in samples)}
    write(args.out, out)



def close_break(watcher, rest):
    """Escape on the rest window; waits until it is gone."""
    subprocess.run(["xdotool", "windowactivate", "--sync", str(rest.id)], capture_output=True)
    subprocess.run(["xdotool", "key", "Escape"], capture_output=True)
    deadline = time.time() + 3
    while time.time() < deadline:
        watcher.pump(0.02)
        try:
            if rest.get_attributes().map_state != X.IsViewable:
                return
        except Exception:
            return


def cmd_tickcpu(args):
    width, height = (int(v) for v in args.size.split("x"))
    home = covered_home(args)
    if args.monitors > 1:
        width, height = side_by_side(width, height, args.monitors)
    watcher = Watcher()
    # The next break's window is built two seconds before its hour: the idle
    # window ends well before that.
    wait_s = args.window + 6
    prog = Program("pauzio_e2e", home, {"PAUZIO_E2E_HOUR_MS": str(wait_s * 1000)})
    prog.start()
    main_window = watcher.wait_owned_window(prog.pids, 60)[1]
    if main_window is None:
        prog.stop()
        raise SystemExit("pauzio_e2e: no window")
    time.sleep(1)
    click_start()
    pid = prog.proc.pid
    time.sleep(2)
    # The memory before the break: armed and waiting. The peak is counted
    # from here, so start-up does not count.
    rss_before = status_field(pid, "VmRSS")
    server = ServerShare(watcher.d, main_window.id)
    threads_before = len(tasks(pid))
    reset_peak(pid)
    a = cpu_counters([pid])
    time.sleep(args.window)
    b = cpu_counters([pid])
    idle_rate = run_delta(a, b) / args.window
    idle_ctx = (b["ctxsw"] - a["ctxsw"]) / args.window
    t_map, rest = watcher.wait_owned_window(prog.pids, wait_s + 10, min_size=(width, height))
    if t_map is None:
        prog.stop()
        raise SystemExit("no rest window")
    server.sample()
    # The first second shows two lines, the countdown starts with the second.
    # Read once a second, half-way between two ticks, so that each reading
    # holds exactly one tick.
    time.sleep(2.5)
    server.sample()
    readings, per_tick_ms = sampled_ticks(pid, args.ticks, idle_rate)
    c, d = readings[0], readings[-1]
    server.sample()
    hwm = status_field(pid, "VmHWM")
    rss = status_field(pid, "VmRSS")
    threads_during = len(tasks(pid))
    close_break(watcher, rest)
    time.sleep(2)
    threads_after = len(tasks(pid))
    rss_after = status_field(pid, "VmRSS")
    prog.stop()
    per_tick = (run_delta(c, d) - idle_rate * args.ticks) / args.ticks * 1000
    out = {"size": args.size, "ticks": args.ticks, "idle_ms_per_s": idle_rate * 1000,
           "tick_ms_median": statistics.median(per_tick_ms), "tick_ms": per_tick_ms,
           "idle_ctxsw_per_s": idle_ctx,
           "break_ms": run_delta(c, d) * 1000, "cpu_ms_per_tick": per_tick,
           "stat_ms_per_tick": (d["cpu_s"] - c["cpu_s"]) / args.ticks * 1000,
           "ctxsw_per_tick": (d["ctxsw"] - c["ctxsw"]) / args.ticks,
           "vm_rss_before_kb": rss_before, "vm_hwm_kb": hwm, "vm_rss_kb": rss, "vm_rss_after_kb": rss_after,
           "peak_ratio": hwm / rss_before, "monitors": args.monitors, **server.figures(rss_before, hwm),
           "threads_before": threads_before, "threads_during": threads_during, "threads_after": threads_after}
    log(f"{args.size}: {statistics.median(per_tick_ms):.3f} ms CPU per countdown tick (median; mean "
        f"{per_tick:.3f}), VmHWM {hwm} kB ({hwm / rss_before:.2f} x "
        f"{rss_before} kB before), threads {threads_before} -> {threads_during} -> {threads_after}")
    log(f"{args.size}, {args.monitors} monitor(s): with the X server's pixmaps "
        f"{out['peak_with_server_ratio']:.2f} x ({out['server_pixmap_peak_kb']} kB on the server during the "
        f"break, {out['server_pixmap_before_kb']} kB before)")
    write(args.out, out)


class ServerShare:
    """The X server's pixmap bytes of the program's client, before its
    break and at its largest during it."""

    def __init__(self, display, xid):
        self.d, self.xid = display, xid
        self.before = pixmap_bytes(display, xid)
        self.peak = self.before

    def sample(self):
        self.peak = max(self.peak, pixmap_bytes(self.d, self.xid))

    def figures(self, rss_before_kb, hwm_kb):
        """The peak of the process and of its pixmaps on the server, against
        the process alone before the break."""
        before_kb, peak_kb = self.before // 1024, self.peak // 1024
        return {"server_pixmap_before_kb": before_kb, "server_pixmap_peak_kb": peak_kb,
                "peak_with_server_ratio": (hwm_kb + peak_kb) / rss_before_kb}


def covered_home(args):
    """The home to run in: with several monitors, a fresh one whose settings
    cover every monitor in a break."""
    if args.monitors <= 1:
        return args.home
    home = tempfile.mkdtemp(prefix="bench-covers-")
    os.makedirs(os.path.join(home, ".config", "pauzio"))
    with open(os.path.join(home, ".config", "pauzio", "pauzio.conf"), "w") as f:
        f.write("[reminder]\nall_screens=true\n")
    return home


def sampled_ticks(pid, ticks, idle_rate):
    """cpu_counters() once a second, ticks + 1 times, and the run time of
    each second less the idle rate, in ms: with one tick in each second,
    the cost of each tick."""
    readings = [cpu_counters([pid])]
    start = time.time()
    for k in range(1, ticks + 1):
        time.sleep(max(0.0, start + k - time.time()))
        readings.append(cpu_counters([pid]))
    per_tick = [(run_delta(a, b) - idle_rate) * 1000 for a, b in zip(readings, readings[1:])]
    return readings, per_tick


def cmd_timerfloor(args):
    """The run time of a Qt program that only shows a window and wakes
    once a second, per wake: measured as the countdown's CPU per tick."""
    watcher = Watcher()
    prog = Program("timer-floor", args.home)
    prog.start()
    if watcher.wait_owned_window(prog.pids, 60)[0] is None:
        prog.stop()
        raise SystemExit("timer floor: no window")
    time.sleep(3.5)
    pid = prog.proc.pid
    readings, per_tick_ms = sampled_ticks(pid, args.ticks, 0.0)
    a, b = readings[0], readings[-1]
    prog.stop()
    per_tick = run_delta(a, b) / args.ticks * 1000
    log(f"timer floor: {statistics.median(per_tick_ms):.3f} ms CPU per tick (median; mean {per_tick:.3f})")
    write(args.out, {"ticks": args.ticks, "cpu_ms_per_tick": per_tick,
                     "tick_ms_median": statistics.median(per_tick_ms), "tick_ms": per_tick_ms,
                     "ctxsw_per_tick": (b["ctxsw"] - a["ctxsw"]) / args.ticks})


def request_break(name, prog):
    """Asks a running peer for a break now, as its own tools do."""
    if name == "workrave":
        cmd = ["dbus-send", "--session", "--type=method_call", "--dest=org.workrave.Workrave",
               "/org/workrave/Workrave/UI", "org.workrave.ControlInterface.RestBreak"]
    else:
        cmd = ["safeeyes", "-t"]
    return subprocess.Popen(cmd, env=prog.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def changed_share(before, after, box):
    """The share of the box's pixels that differ between two screenshots."""
    diff = ImageChops.difference(before.crop(box).convert("RGB"), after.crop(box).convert("RGB")).convert("L")
    hist = diff.histogram()
    return 1 - hist[0] / max(1, sum(hist))


def cmd_peerbreak(args):
    """A peer's break latency: from the moment just before the request is
    sent to the last drawing of the first burst after the peer's break
    window (at least 200 x 200) is mapped."""
    watcher = Watcher(with_damage=True)
    samples = []
    for run in range(args.runs + 1):
        prog = Program(args.name, args.home)
        prog.start()
        if watcher.wait_owned_window(prog.pids, 60)[0] is None:
            prog.stop()
            raise SystemExit(f"{args.name}: no window within 60 s")
        time.sleep(args.settle)
        # Safe Eyes pauses itself after 5 s without input (its Smart Pause),
        # and Xvfb has none: the pointer moves for a few seconds first.
        for k in range(8):
            subprocess.run(["xdotool", "mousemove", str(100 + k), "100"], capture_output=True)
            time.sleep(0.5)
        before = screenshot()
        watcher.damage_until(time.time() + 0.2)
        t0 = time.time()
        requester = request_break(args.name, prog)
        t_map, window = watcher.wait_owned_window(prog.pids, 20, min_size=(200, 200))
        sample = {"run": run, "request": t0}
        if t_map is not None:
            geo = window.get_geometry()
            origin = window.translate_coords(watcher.root, 0, 0)
            left, top = -origin.x, -origin.y
            box = (max(0, left), max(0, top), left + geo.width, top + geo.height)
            # Timed as Pauzio's break: the last drawing of the first burst
            # after the map. The sample counts if the window then shows
            # something other than what was there before (Safe Eyes draws
            # light text on black, over Xvfb's black root).
            drawn = [d for d in watcher.damage_until(t_map + 1.5) if d[0] >= t_map]
            after = screenshot()
            last = last_in_burst(drawn)
            sample.update({"map_ms": (t_map - t0) * 1000, "window": [left, top, geo.width, geo.height],
                           "painted_ms": (last - t0) * 1000 if last else None,
                           "changed": changed_share(before, after, box)})
            sample["ok"] = last is not None and sample["changed"] >= 0.002
            if not sample["ok"]:
                after.save(os.path.join(args.home, f"peerbreak-{args.name}-{run}.png"))
        else:
            sample["ok"] = False
        log(f"{args.name} break {run}: {sample}")
        samples.append(sample)
        requester.wait(30)
        prog.stop()
    # The first run creates the peer's settings (Safe Eyes shows nothing then).
    counted = [s for s in samples[1:] if s["ok"]]
    out = {"name": args.name, "samples": samples,
           "paint_ms_median": statistics.median(s["painted_ms"] for s in counted) if counted else None,
           "map_ms_median": statistics.median(s["map_ms"] for s in counted) if counted else None,
           "counted": len(counted)}
    write(args.out, out)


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
    p = sub.add_parser("added")
    p.add_argument("name")
    p.add_argument("out")
    p.add_argument("--settle", type=float, default=20)
    p = sub.add_parser("tick")
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--ticks", type=int, default=6)
    p.add_argument("--hour-ms", type=int, default=3000)
    p.add_argument("--interval-minutes", type=int, default=0,
                   help="time the shipped program with --interval MINUTES in real time instead")
    p = sub.add_parser("shorttick")
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--ticks", type=int, default=6)
    p = sub.add_parser("tickcpu")
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--ticks", type=int, default=30)
    p.add_argument("--window", type=int, default=30)
    p.add_argument("--monitors", type=int, default=1, help="split the screen into this many monitors, all covered")
    p = sub.add_parser("timerfloor")
    p.add_argument("out")
    p.add_argument("--ticks", type=int, default=30)
    p = sub.add_parser("peerbreak")
    p.add_argument("name")
    p.add_argument("out")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--settle", type=float, default=8)
    p = sub.add_parser("breaknow")
    p.add_argument("name", choices=["pauzio", "workrave"])
    p.add_argument("out")
    p.add_argument("--size", default="1920x1080")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--settle", type=float, default=8)
    for p in sub.choices.values():
        p.add_argument("--home", default=os.environ.get("BENCH_HOME") or tempfile.mkdtemp(prefix="bench-home-"))
    args = ap.parse_args()
    commands = {"startup": cmd_startup, "idle": cmd_idle, "added": cmd_added, "tick": cmd_tick, "tickcpu": cmd_tickcpu,
                "timerfloor": cmd_timerfloor, "peerbreak": cmd_peerbreak,
                "breaknow": lambda a: write(a.out, cmd_breaknow(a)),
                "shorttick": lambda a: cmd_shorttick(a, Program, log, write)}
    commands[args.cmd](args)


if __name__ == "__main__":
    main()
