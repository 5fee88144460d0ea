"""What /proc tells of a process tree: its members, their CPU time and
context switches, memory (summed and by mapping) and peak memory."""
import os
import re

CLK_TCK = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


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


def reset_peak(pid):
    """Starts VmHWM afresh at the present RSS (clear_refs 5), so that a later
    reading is the peak of what happened in between."""
    with open(f"/proc/{pid}/clear_refs", "w") as f:
        f.write("5")
