#!/usr/bin/python3
"""Builds the benchmark's Markdown table from the JSON files measure.py
wrote into one folder."""
import json
import os
import platform
import sys
import time

folder = sys.argv[1]


def load(name):
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


PROGRAMS = [("pauzio", "Pauzio"), ("workrave", "Workrave"), ("safe-eyes", "Safe Eyes")]
startup = {n: load(f"startup-{n}") for n, _ in PROGRAMS}
idle = {n: load(f"idle-{n}") for n, _ in PROGRAMS}
added = {n: load(f"added-{n}") for n, _ in PROGRAMS}
peers = [n for n, _ in PROGRAMS[1:] if startup[n] and idle[n]]
tick = {s: load(f"tick-{s}") for s in ("1920x1080", "3840x2160")}
shorttick = {s: load(f"shorttick-{s}") for s in ("1920x1080", "3840x2160")}
tickcpu = {s: load(f"tickcpu-{s}") for s in ("1920x1080", "3840x2160", "7680x4320", "2x3840x2160")}
peerbreak = {n: load(f"peerbreak-{n}") for n, _ in PROGRAMS[1:]}
timerfloor = load("timerfloor")
breaknow = {n: load(f"breaknow-{n}") for n in ("pauzio", "workrave")}


def mb(kb):
    return kb / 1024


def peak_memory_row(size, c):
    """A break's peak: the process's and its pixmaps on the X server's,
    against the process before the break."""
    where = size.replace("2x", "two monitors of ", 1) if size.startswith("2x") else size
    ratio = c["peak_with_server_ratio"]
    pauzio_row(f"Peak memory of a break with its X server pixmaps / memory before it, {where} (VmHWM "
               f"{fmt(mb(c['vm_hwm_kb']))} MB + server {fmt(mb(c['server_pixmap_peak_kb']))} MB, VmRSS before "
               f"{fmt(mb(c['vm_rss_before_kb']))} MB; the process alone {fmt(c['peak_ratio'], 2)})", ratio, 2,
               "≤ 1.15", ratio <= 1.15)


def fmt(v, digits=1):
    if v is None:
        return "–"
    return f"{v:.{digits}f}"


def ratio(a, b):
    if a is None or b is None:
        return "–"
    if b == 0:
        return "0" if a == 0 else "∞"
    return f"{a / b:.2f}"


def verdict(ok):
    if ok is None:
        return "needs --peers"
    return "met" if ok else "**missed**"


rows = []


def peer_row(label, key, digits, target_text, target_fn):
    values = {n: key(n) for n, _ in PROGRAMS if startup[n] and idle[n]}
    cells = [fmt(values.get(n), digits) for n, _ in PROGRAMS]
    ratios = [ratio(values.get("pauzio"), values.get(n)) for n in ("workrave", "safe-eyes")]
    ok = target_fn(values) if target_fn else ""
    rows.append([label] + cells + ratios + [target_text, verdict(ok) if target_fn else ""])


def leanest(values, fn):
    peer_values = [values[n] for n in peers if n in values]
    return fn(peer_values) if peer_values else None


def target_uss(values):
    best = leanest(values, min)
    return None if best is None else values["pauzio"] <= 0.85 * best


def target_start(values):
    return None if values.get("workrave") is None else values["pauzio"] <= 0.35 * values["workrave"]


def target_added(values):
    best = leanest(values, min)
    return None if best is None or values.get("pauzio") is None else values["pauzio"] <= 0.7 * best


def target_zero(values):
    return values["pauzio"] == 0


if startup["pauzio"] and idle["pauzio"]:
    p = idle["pauzio"]
    peer_row(f"Start to first window mapped, ms (median of {len(startup['pauzio']['runs_ms']) - 1}, warm; "
             "after a GTK client)", lambda n: startup[n]["median_ms"], 1, "≤ 0.35 × Workrave", target_start)
    if all(idle[n].get("added_kb") is not None for n in [*peers, "pauzio"]):
        peer_row("Memory added to the desktop after a GTK client ran there, MB (program and X server, window "
                 "manager, tray; each page once)", lambda n: mb(idle[n]["added_kb"]), 1, "≤ 0.7 × leanest peer",
                 target_added)
    if all(added[n] for n in [*peers, "pauzio"]):
        peer_row("Memory added to a bare desktop (the first GTK client of a fresh X server), MB",
                 lambda n: mb(added[n]["added_kb"]), 1, "", None)
    peer_row("RSS after 20 s idle, MB (process tree, after a GTK client)", lambda n: mb(idle[n]["memory_kb"]["rss"]), 1, "", None)
    peer_row("PSS after 20 s idle, MB", lambda n: mb(idle[n]["memory_kb"]["pss"]), 1, "", None)
    peer_row("USS after 20 s idle, MB", lambda n: mb(idle[n]["memory_kb"]["uss"]), 1,
             "≤ 0.85 × leanest peer", target_uss)
    peer_row(f"CPU time idle and armed, ms per 10 min (window {p['idle_s']:.0f} s Pauzio"
             + "".join(f", {idle[n]['idle_s']:.0f} s {label}" for n, label in PROGRAMS[1:] if n in peers) + ")",
             lambda n: idle[n]["run_ms"] / idle[n]["idle_s"] * 600, 1, "", None)
    peer_row("Wake-ups idle (context switches), per s", lambda n: idle[n]["ctxsw_per_s"], 2,
             "0", target_zero)
    peer_row("Wake-ups while armed, per 30 min (the same, scaled)", lambda n: idle[n]["ctxsw_per_s"] * 1800, 1,
             "0", target_zero)
    peer_row(f"System calls idle (strace -f -c, {p['strace_s']:.0f} s), per s",
             lambda n: idle[n]["syscalls_per_s"], 2, "0", target_zero)


def pauzio_row(label, value, digits, target_text, ok):
    rows.append([label, fmt(value, digits), "", "", "", "", target_text,
                 verdict(ok) if value is not None else "not measured"])


def figure_row(label, value, digits):
    """A figure of Pauzio's shown beside the goals, with no goal of its own."""
    rows.append([label, fmt(value, digits), "", "", "", "", "", ""])


# The break's latency: Pauzio from its due moment on the grid of the Start
# click (the click as the X server took it + n hours), the peers from the
# request, all to the last drawing of the first burst after the map. The
# goal is one frame at 60 Hz.
FRAME_MS = 1000 / 60


def grid_paint(t):
    return t.get("due_paint_ms_median") if t else None


t = tick["1920x1080"]
if t:
    values = {"pauzio": grid_paint(t)}
    values.update({n: peerbreak[n]["paint_ms_median"] for n in peers if peerbreak.get(n)})
    cells = [fmt(values.get(n)) for n, _ in PROGRAMS]
    # Safe Eyes' break on request sleeps one second on purpose before it
    # shows its window: it is shown, not ranked against.
    if values.get("safe-eyes") is not None:
        cells[2] += " (1-s sleep)"
    ratios = [ratio(values.get("pauzio"), values.get("workrave")), "not ranked"]
    measured = [values[n] for n in values if n == "workrave" and values[n] is not None]
    ok = (grid_paint(t) is not None and grid_paint(t) <= FRAME_MS and t["all_looked_right"]
          and all(grid_paint(t) < v for v in measured))
    rows.append([f"Break fully on the screen, 1920x1080, ms (Pauzio: from its due moment on the grid of the "
                 f"click; peers: from the request; median of {len(t['samples'])}; Pauzio's max "
                 f"{fmt(t.get('due_paint_ms_max'))})"] + cells + ratios
                + ["≤ 1 frame (16.7) and below Workrave", verdict(ok) if measured or not peers else verdict(None)])
for size in ("1920x1080", "3840x2160"):
    t = tick[size]
    if not t:
        continue
    if size != "1920x1080":
        ok = grid_paint(t) is not None and grid_paint(t) <= FRAME_MS and t["all_looked_right"]
        pauzio_row(f"Break fully on the screen, {size}, ms (from its due moment on the grid of the click; median "
                   f"of {len(t['samples'])}; max {fmt(t.get('due_paint_ms_max'))})", grid_paint(t), 1,
                   "≤ 1 frame (16.7)", ok)
    first = t.get("due_first_paint_ms")
    if first is not None:
        pauzio_row(f"First break of a run (built ahead too), {size}, ms from its due moment", first, 1,
                   "≤ 1 frame (16.7)", first <= FRAME_MS)
    figure_row(f"Due moment to the program's hourly tick, {size}, ms (median)", t.get("due_tick_ms_median"), 1)
    figure_row(f"Hourly tick to the break fully on the screen, {size}, ms (median; max {fmt(t['paint_ms_max'])})",
               t["paint_ms_median"], 1)
    figure_row(f"Hourly tick to rest window mapped, {size}, ms (median)", t["map_ms_median"], 1)
# A break asked for now: from the request on the bus, and from the start of
# the process that asks, to the break fully on the screen; Workrave asked
# the same two ways (its launch is dbus-send).
b = breaknow["pauzio"]
if b:
    w = breaknow["workrave"] or {}
    for mode, label in (("bus", "from the request on the session bus"),
                        ("launch", "from the start of `pauzio --break-now` (Workrave: dbus-send)")):
        mine, theirs = b[mode].get("painted_ms_median"), w.get(mode, {}).get("painted_ms_median")
        ok = mine is not None and mine <= FRAME_MS if mode == "bus" else None
        rows.append([f"A break asked for now fully on the screen, 1920x1080, {label}, ms (median of "
                     f"{b[mode]['counted']}, each the first in a fresh start; max "
                     f"{fmt(b[mode].get('painted_ms_max'))})", fmt(mine), fmt(theirs), "",
                     ratio(mine, theirs), "", "≤ 1 frame (16.7)" if mode == "bus" else "",
                     verdict(ok) if mode == "bus" else ""])
    client, peer_client = b["launch"], w.get("launch", {})
    rows.append(["The asking process: start to exit, ms, and its peak memory, MB (Pauzio: `pauzio "
                 "--break-now`; Workrave: dbus-send)",
                 f"{fmt(client.get('client_exit_ms_median'))}; {fmt(mb(client['client_maxrss_kb_median']))}"
                 if client.get("client_maxrss_kb_median") else "–",
                 f"{fmt(peer_client.get('client_exit_ms_median'))}; {fmt(mb(peer_client['client_maxrss_kb_median']))}"
                 if peer_client.get("client_maxrss_kb_median") else "–", "", "", "", "", ""])
for size in ("1920x1080", "3840x2160"):
    t = shorttick[size]
    if t:
        ok = grid_paint(t) is not None and grid_paint(t) <= FRAME_MS and t["all_looked_right"]
        pauzio_row(f"Short break fully on the screen, {size}, ms (from its due moment on the grid of the click; "
                   f"median of {len(t['samples'])}; max {fmt(t.get('due_paint_ms_max'))}; first "
                   f"{fmt(t.get('due_first_paint_ms'))})", grid_paint(t), 1, "≤ 1 frame (16.7)", ok)
for size in ("1920x1080", "3840x2160"):
    c = tickcpu[size]
    if c:
        median = c.get("tick_ms_median", c["cpu_ms_per_tick"])
        pauzio_row(f"CPU per countdown tick, {size}, ms (median of {c['ticks']} ticks, idle subtracted; mean "
                   f"{fmt(c['cpu_ms_per_tick'], 3)})", median, 3, "≤ 0.3", median <= 0.3)
if timerfloor:
    figure_row(f"For comparison: a Qt program with one window and a 1-s timer that does nothing, ms per tick "
               f"(median of {timerfloor['ticks']}; mean {fmt(timerfloor['cpu_ms_per_tick'], 3)})",
               timerfloor.get("tick_ms_median", timerfloor["cpu_ms_per_tick"]), 3)
for size, c in tickcpu.items():
    if c and "peak_with_server_ratio" in c:
        peak_memory_row(size, c)
    elif c and c.get("peak_ratio"):
        pauzio_row(f"Peak memory of a break / memory before it, {size} (VmHWM {fmt(mb(c['vm_hwm_kb']))} MB, "
                   f"VmRSS before {fmt(mb(c['vm_rss_before_kb']))} MB)", c["peak_ratio"], 2, "≤ 1.15",
                   c["peak_ratio"] <= 1.15)
c = tickcpu["1920x1080"]
if c and "threads_after" in c:
    pauzio_row(f"Threads after the first break (before it: {c['threads_before']}, during it: "
               f"{c['threads_during']})", c["threads_after"], 0, f"≤ {c['threads_before']}",
               c["threads_after"] <= c["threads_before"])

head = ["Measure", "Pauzio", "Workrave", "Safe Eyes", "Pauzio / Workrave", "Pauzio / Safe Eyes", "Target", "Result"]
out = []
out.append(f"# Pauzio benchmark ({time.strftime('%Y-%m-%d %H:%M')}, {platform.machine()}, "
           f"{os.cpu_count()} CPUs, Xvfb + openbox + trayer)")
out.append("")
out.append("| " + " | ".join(head) + " |")
out.append("|" + "|".join("---" if i == 0 else "---:" for i in range(len(head))) + "|")
for r in rows:
    out.append("| " + " | ".join(r) + " |")

p = idle["pauzio"]
if p and "breakdown_kb" in p:
    out.append("")
    out.append("Pauzio's memory by mapping after 20 s idle (top 15 by USS; kB):")
    out.append("")
    out.append("| Mapping | USS | RSS | PSS |")
    out.append("|---|---:|---:|---:|")
    groups = sorted(p["breakdown_kb"].items(), key=lambda kv: (-kv[1]["uss"], -kv[1]["rss"]))
    for name, g in groups[:15]:
        out.append(f"| {name} | {g['uss']} | {g['rss']} | {g['pss']} |")
    rest = groups[15:]
    out.append(f"| {len(rest)} others | {sum(g['uss'] for _, g in rest)} | {sum(g['rss'] for _, g in rest)} | "
               f"{sum(g['pss'] for _, g in rest)} |")
    libs = [n for n in p["breakdown_kb"] if ".so" in n]
    out.append("")
    out.append(f"{len(libs)} shared libraries mapped, {p.get('threads', '?')} threads.")

notes = []
for n, label in PROGRAMS:
    if idle[n]:
        shared = {lib: len(users) for lib, users in idle[n].get("sharers", {}).items()}
        others = ", ".join(f"{lib}: {k}" for lib, k in shared.items())
        notes.append(f"{label}: processes {', '.join(idle[n]['processes'])}; other processes on the machine "
                     f"mapping its largest shared libraries: {others or 'none'}; busiest system calls idle: "
                     f"{', '.join(idle[n]['syscalls_top']) or 'none'}.")
if notes:
    out.append("")
    out += ["- " + n for n in notes]
print("\n".join(out))
