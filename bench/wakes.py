#!/usr/bin/python3
"""Writes down each moment a thread starts to run after a wait, read from
/proc/PID/task/TID/schedstat (its run count) in a busy loop, so that the
thread is never stopped to be watched: one line per change, realtime
seconds and the run count. Runs until it is killed or the thread ends.

  wakes.py TID OUT FIRST_DUE PERIOD

It watches only around the moments FIRST_DUE + k * PERIOD (realtime
seconds): from shortly before each until the first run at that moment (or
a while after it), and sleeps in between: a busy loop takes a whole core,
and the machine's other work should not share its cores with it for the
whole run.
"""
import sys
import time

BEFORE_S = 0.030  # the loop starts this long before a due moment
LATE_S = 0.005  # a run from this long before the due moment on is its tick
GIVE_UP_S = 0.100  # no run by this long after it: back to sleep

tid, out_path = int(sys.argv[1]), sys.argv[2]
first, period = float(sys.argv[3]), float(sys.argv[4])


def runs(stat):
    stat.seek(0)
    fields = stat.read().split()
    return fields[2] if fields else None


with open(f"/proc/{tid}/schedstat") as stat, open(out_path, "w", buffering=1) as out:
    k = max(0, int((time.time() + BEFORE_S - first) // period) + 1)
    while True:
        due = first + k * period
        time.sleep(max(0.0, due - BEFORE_S - time.time()))
        # The count as the loop starts is no wake: the runs before it are
        # not watched.
        last = runs(stat)
        if last is None:
            break
        while (now := time.time()) < due + GIVE_UP_S:
            count = runs(stat)
            if count is None:
                sys.exit(0)
            if count != last:
                out.write(f"{now:.6f} {count}\n")
                last = count
                if now >= due - LATE_S:
                    break
        k += 1
