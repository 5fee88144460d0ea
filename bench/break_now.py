"""A break asked for now, from the request to the break fully on the screen,
for Pauzio and Workrave side by side in one run, each asked both ways a
person's tools ask it:

  bus     the request sent from this process on the program's session bus,
          a connection made beforehand (Pauzio: the action break-now of
          org.freedesktop.Application.ActivateAction, as the tray's 立即休息
          and `pauzio --break-now` reach it; Workrave: RestBreak of
          org.workrave.ControlInterface): what the running copy takes from
          the moment the request is on the bus;
  launch  a process started to ask (`pauzio --break-now`; Workrave has no
          such option, and `dbus-send` is the plainest bus client there is):
          the moment is just before the fork. The process's own run, to its
          exit, and its peak memory (asked again while the break is up, under
          GNU time) are kept too.

Every sample gets a fresh start of the program, armed (Pauzio with
--start), left `--settle` seconds, so each is the first break asked for in
its process, as after a start an hour ago. The break is on the screen at
the last Damage event of the first burst after its window is mapped;
Pauzio's screenshot must show the label over the chart, Workrave's window
must show something other than what was there before."""
import os
import statistics
import subprocess
import threading
import time

import dbus
import dbus.lowlevel

from programs import Program
from xwatch import Watcher, label_and_chart, last_in_burst, screenshot

MODES = ("bus", "launch")


def bus_message(name):
    """The request a program's running copy takes as a break now."""
    if name == "pauzio":
        msg = dbus.lowlevel.MethodCallMessage("io.github.pauzio.Pauzio", "/io/github/pauzio/Pauzio",
                                              "org.freedesktop.Application", "ActivateAction")
        msg.append("break-now", dbus.Array([], signature="v"), dbus.Dictionary({}, signature="sv"),
                   signature="sava{sv}")
    else:
        msg = dbus.lowlevel.MethodCallMessage("org.workrave.Workrave", "/org/workrave/Workrave/UI",
                                              "org.workrave.ControlInterface", "RestBreak")
    msg.set_no_reply(True)
    return msg


def launch_command(name):
    if name == "pauzio":
        return [os.environ["PAUZIO"], "--break-now"]
    return ["dbus-send", "--session", "--type=method_call", "--dest=org.workrave.Workrave",
            "/org/workrave/Workrave/UI", "org.workrave.ControlInterface.RestBreak"]


class Asker:
    """One request; for a launch, also its process's run to its exit."""

    def __init__(self, name, mode, env):
        self.name, self.mode, self.env = name, mode, env
        self.bus = dbus.bus.BusConnection(env["DBUS_SESSION_BUS_ADDRESS"]) if mode == "bus" else None
        self.reaper = None
        self.exited = None

    def ask(self):
        """Sends the request; returns the moment just before it."""
        if self.bus is not None:
            msg = bus_message(self.name)
            t0 = time.time()
            self.bus.send_message(msg)
            self.bus.flush()
            return t0
        t0 = time.time()
        proc = subprocess.Popen(launch_command(self.name), env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def reap():
            _, status = os.waitpid(proc.pid, 0)
            self.exited = (time.time() - t0) * 1000, os.waitstatus_to_exitcode(status)
            proc.returncode = self.exited[1]

        # Its exit is timed as it comes, while the screen is watched.
        self.reaper = threading.Thread(target=reap, daemon=True)
        self.reaper.start()
        return t0

    def finish(self):
        """The launch's run to its exit (ms), its exit code, and the peak
        memory of the same launch made again now (kB): GNU time forks it from
        a process of its own size, so this process's pages are not counted."""
        if self.bus is not None:
            self.bus.close()
            return {}
        self.reaper.join(30)
        out = {"client_exit_ms": self.exited[0], "client_code": self.exited[1]} if self.exited else {}
        timed = subprocess.run(["/usr/bin/time", "-f", "%M"] + launch_command(self.name), env=self.env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               text=True, timeout=30)
        lines = timed.stderr.split()
        if lines and lines[-1].isdigit():
            out["client_maxrss_kb"] = int(lines[-1])
        return out


def changed_share(before, after, box):
    from PIL import ImageChops
    diff = ImageChops.difference(before.crop(box).convert("RGB"), after.crop(box).convert("RGB")).convert("L")
    hist = diff.histogram()
    return 1 - hist[0] / max(1, sum(hist))


def one_sample(args, watcher, mode, run, width, height):
    extra_args = ["--start"] if args.name == "pauzio" else []
    prog = Program(args.name, args.home, args=extra_args)
    prog.start()
    if watcher.wait_owned_window(prog.pids, 60)[0] is None:
        prog.stop()
        raise SystemExit(f"{args.name}: no window within 60 s")
    time.sleep(args.settle)
    asker = Asker(args.name, mode, prog.env)
    before = screenshot()
    watcher.damage_until(time.time() + 0.2)
    min_size = (width, height) if args.name == "pauzio" else (200, 200)
    t0 = asker.ask()
    t_map, window = watcher.wait_owned_window(prog.pids, 20, min_size=min_size)
    sample = {"run": run, "mode": mode, "request": t0}
    if t_map is not None:
        drawn = [d for d in watcher.damage_until(t_map + (0.7 if args.name == "pauzio" else 1.5)) if d[0] >= t_map]
        after = screenshot()
        last = last_in_burst(drawn)
        sample.update({"map_ms": (t_map - t0) * 1000, "painted_ms": (last - t0) * 1000 if last else None})
        if args.name == "pauzio":
            sample["check"] = label_and_chart(after, width, height)
            sample["ok"] = last is not None and sample["check"]["ok"]
        else:
            geo = window.get_geometry()
            origin = window.translate_coords(watcher.root, 0, 0)
            left, top = -origin.x, -origin.y
            box = (max(0, left), max(0, top), left + geo.width, top + geo.height)
            sample["changed"] = changed_share(before, after, box)
            sample["ok"] = last is not None and sample["changed"] >= 0.002
        if not sample["ok"]:
            after.save(os.path.join(args.home, f"breaknow-{args.name}-{mode}-{run}.png"))
    else:
        sample["ok"] = False
    sample.update(asker.finish())
    prog.stop()
    return sample


def cmd_breaknow(args):
    width, height = (int(v) for v in args.size.split("x"))
    watcher = Watcher(with_damage=True)
    samples = []
    # The first run of each mode warms the caches of the files the program
    # reads; it is not counted. The modes take turns.
    for run in range(args.runs + 1):
        for mode in MODES:
            sample = one_sample(args, watcher, mode, run, width, height)
            print(f"[bench] {args.name} break now {mode} {run}: "
                  f"{ {k: v for k, v in sample.items() if k != 'check'} }", flush=True)
            samples.append(sample)
    out = {"name": args.name, "size": args.size, "samples": samples}
    for mode in MODES:
        counted = [s for s in samples if s["mode"] == mode and s["run"] > 0 and s["ok"]]
        out[mode] = {"counted": len(counted)}
        for key in ("painted_ms", "map_ms", "client_exit_ms", "client_maxrss_kb"):
            values = [s[key] for s in counted if s.get(key) is not None]
            if values:
                out[mode][key + "_median"] = statistics.median(values)
                out[mode][key + "_max"] = max(values)
    return out
