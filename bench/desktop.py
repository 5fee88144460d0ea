"""The desktop a program is measured on: a small GTK program run and ended
before it, so that the costs of a desktop's first GTK client are not
charged to whichever program comes first, and the memory a program adds to
the desktop (its own processes and what the X server, the window manager
and the tray grow by)."""
import os
import struct
import time

from procfs import process_tree
from programs import Program

# run.sh passes the desktop's processes (Xvfb, the window manager, the tray).
DESKTOP_VAR = "BENCH_DESKTOP_PIDS"
PAGE = os.sysconf("SC_PAGE_SIZE")
PFN_MASK = (1 << 55) - 1


def desktop_pids():
    pids = []
    for pid in os.environ.get(DESKTOP_VAR, "").split():
        pids += process_tree(int(pid))
    return pids


def frames(pids):
    """The physical pages the processes have resident, each page once
    however many of them map it (from /proc/PID/pagemap; needs root)."""
    seen = set()
    for pid in pids:
        try:
            with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/pagemap", "rb") as pagemap:
                for line in maps:
                    start, end = (int(v, 16) for v in line.split()[0].split("-"))
                    if line.split()[-1] == "[vsyscall]":
                        continue
                    pagemap.seek(start // PAGE * 8)
                    data = pagemap.read((end - start) // PAGE * 8)
                    for (entry,) in struct.iter_unpack("<Q", data):
                        if entry >> 63:
                            seen.add(entry & PFN_MASK)
        except OSError:
            pass
    seen.discard(0)
    return seen


def desktop_frames():
    return frames(desktop_pids())


def added_kb(before, program_pids):
    """The pages the desktop and the program have resident now that the
    desktop had not before the program started, in kB: each page once, so
    a library page the program shares with the X server or the window
    manager costs nothing, the server's growth for the program's windows
    counts, and other processes of the machine change nothing."""
    now = frames(set(desktop_pids()) | set(program_pids))
    return len(now - before) * PAGE // 1024


def warm_up(watcher, home):
    """Starts a small GTK program, waits for its window and ends it."""
    prog = Program("gtk-warm-up", home)
    t0 = time.time()
    prog.start()
    t, _ = watcher.wait_owned_window(prog.pids, 30)
    prog.stop()
    return None if t is None else (t - t0) * 1000
