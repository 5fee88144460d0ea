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
    return json.load(open(path)) if os.path.exists(path) else None


PROGRAMS = [("pauzio", "Pauzio"), ("workrave", "Workrave"), ("safe-eyes", "Safe Eyes")]
startup = {n: load(f"startup-{n}") for n, _ in PROGRAMS}
idle = {n: load(f"idle-{n}") for n, _ in PROGRAMS}
peers = [n for n, _ in PROGRAMS[1:] if startup[n] and idle[n]]
tick = {s: load(f"tick-{s}") for s in ("1920x1080", "3840x2160")}
tickcpu = {s: load(f"tickcpu-{s}") for s in ("1920x1080", "3840x2160")}


def mb(kb):
    return kb / 1024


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


def target_half_fastest(values):
    best = leanest(values, min)
    return None if best is None else values["pauzio"] <= 0.5 * best


def target_uss(values):
    best = leanest(values, min)
    return None if best is None else values["pauzio"] <= 0.85 * best


def target_zero(values):
    return values["pauzio"] == 0


if startup["pauzio"] and idle["pauzio"]:
    p = idle["pauzio"]
    peer_row(f"Start to first window mapped, ms (median of {len(startup['pauzio']['runs_ms']) - 1}, warm)",
             lambda n: startup[n]["median_ms"], 1, "≤ 0.5 × fastest peer", target_half_fastest)
    peer_row("RSS after 20 s idle, MB (process tree)", lambda n: mb(idle[n]["memory_kb"]["rss"]), 1, "", None)
    peer_row("PSS after 20 s idle, MB", lambda n: mb(idle[n]["memory_kb"]["pss"]), 1, "", None)
    peer_row("USS after 20 s idle, MB", lambda n: mb(idle[n]["memory_kb"]["uss"]), 1,
             "≤ 0.85 × leanest peer", target_uss)
    peer_row(f"CPU time idle and armed, ms per 10 min (window {p['idle_s']:.0f} s Pauzio"
             + "".join(f", {idle[n]['idle_s']:.0f} s {label}" for n, label in PROGRAMS[1:] if n in peers) + ")",
             lambda n: idle[n]["run_ms"] / idle[n]["idle_s"] * 600, 1, "", None)
    peer_row("Wake-ups idle (context switches), per s", lambda n: idle[n]["ctxsw_per_s"], 2,
             "0", target_zero)
    peer_row(f"System calls idle (strace -f -c, {p['strace_s']:.0f} s), per s",
             lambda n: idle[n]["syscalls_per_s"], 2, "0", target_zero)


def pauzio_row(label, value, digits, target_text, ok):
    rows.append([label, fmt(value, digits), "", "", "", "", target_text,
                 verdict(ok) if value is not None else "not measured"])


for size, limit in (("1920x1080", 16), ("3840x2160", 50)):
    t = tick[size]
    if t:
        n = len(t["samples"])
        pauzio_row(f"Tick to rest window mapped, {size}, ms (median of {n})", t["map_ms_median"], 1, "", None)
        rows[-1][-1] = ""
        ok = t["paint_ms_max"] is not None and t["paint_ms_max"] <= limit and t["all_looked_right"]
        pauzio_row(f"Tick to rest window painted, {size}, ms (median of {n}; max {fmt(t['paint_ms_max'])})",
                   t["paint_ms_median"], 1, f"≤ {limit}", ok)
for size in ("1920x1080", "3840x2160"):
    c = tickcpu[size]
    if c:
        pauzio_row(f"CPU per countdown tick, {size}, ms (over {c['ticks']} ticks, idle subtracted)",
                   c["cpu_ms_per_tick"], 3, "≤ 0.5", c["cpu_ms_per_tick"] <= 0.5)
c = tickcpu["3840x2160"]
if c:
    pauzio_row("Peak RSS during a break at 3840x2160, MB (VmHWM)", mb(c["vm_hwm_kb"]), 1, "≤ 60",
               mb(c["vm_hwm_kb"]) <= 60)
c = tickcpu["1920x1080"]
if c:
    pauzio_row("Peak RSS during a break at 1920x1080, MB (VmHWM)", mb(c["vm_hwm_kb"]), 1, "", None)
    rows[-1][-1] = ""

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
