#!/usr/bin/python3
"""Writes down each moment a thread starts to run after a wait, read from
/proc/PID/task/TID/schedstat (its run count) in a busy loop, so that the
thread is never stopped to be watched: one line per change, realtime
seconds and the run count. Runs until it is killed.

  wakes.py TID OUT
"""
import sys
import time

tid, out_path = int(sys.argv[1]), sys.argv[2]
with open(f"/proc/{tid}/schedstat") as stat, open(out_path, "w", buffering=1) as out:
    last = None
    while True:
        stat.seek(0)
        fields = stat.read().split()
        if not fields:
            break
        if fields[2] != last:
            out.write(f"{time.time():.6f} {fields[2]}\n")
            last = fields[2]
