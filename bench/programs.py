"""The programs under test, each started in a session of its own with two
private D-Bus buses, and stopped with everything it started."""
import os
import signal
import subprocess
import time

from procfs import process_tree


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
    if name == "timer-floor":
        return [os.environ["PAUZIO_TIMER_FLOOR"]]
    if name == "workrave":
        return ["workrave"]
    if name == "safe-eyes":
        return ["safeeyes"]
    if name == "gtk-warm-up":
        return ["zenity", "--info", "--text", "warm-up"]
    raise SystemExit(f"unknown program {name}")


class Program:
    def __init__(self, name, home, extra_env=None, prefix=(), args=()):
        self.buses = Buses()
        env = dict(os.environ)
        env.update(self.buses.env)
        env["HOME"] = home
        for var in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
            env.pop(var, None)
        env.update(extra_env or {})
        self.cmd = list(prefix) + program_command(name) + list(args)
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
