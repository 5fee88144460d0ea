"""From a short break's due moment to its window fully on the screen.

pauzio_e2e with a long quick hour (so no long break comes) and each minute
of short_interval_minutes as a second: short_interval_minutes=20 puts a
short break every 20 s on the grid of the Start click, short_seconds=10
leaves 10 s between them. Short break n is due at the click + n x 20 s; it
is on the screen at the last Damage event of the first burst after its due
moment (the countdown's next second comes a second later). A screenshot
0.5 s after the map must show the window's light background with dark text
at the middle of the screen, or the sample is not counted.
"""
import os
import statistics
import tempfile

from xwatch import Watcher, click_start, last_in_burst, screenshot

SHORT_W, SHORT_H = 380, 120
EVERY_S = 20


def looks_right(img, width, height):
    left, top = (width - SHORT_W) // 2, (height - SHORT_H) // 2
    box = img.convert("L").crop((left + 8, top + 30, left + SHORT_W - 8, top + SHORT_H - 8))
    pixels = list(box.getdata())
    light = sum(1 for p in pixels if p > 220)
    dark = sum(1 for p in pixels if p < 110)
    return {"ok": light > 0.7 * len(pixels) and dark > 50, "light": light, "dark": dark}


def short_home():
    home = tempfile.mkdtemp(prefix="bench-short-")
    os.makedirs(os.path.join(home, ".config", "pauzio"))
    with open(os.path.join(home, ".config", "pauzio", "pauzio.conf"), "w") as f:
        f.write(f"[reminder]\nshort_interval_minutes={EVERY_S}\nshort_seconds=10\n")
    return home


def cmd_shorttick(args, program, log, write):
    width, height = (int(v) for v in args.size.split("x"))
    watcher = Watcher(with_damage=True)
    prog = program("pauzio_e2e", short_home(),
                   {"PAUZIO_E2E_HOUR_MS": str(3_600_000), "PAUZIO_E2E_SHORT_MINUTE_MS": "1000"})
    prog.start()
    t, _ = watcher.wait_owned_window(prog.pids, 60)
    if t is None:
        prog.stop()
        raise SystemExit("pauzio_e2e: no window")
    _, clicked = click_start()
    results = []
    for k in range(args.ticks):
        t_map, _ = watcher.wait_owned_window(prog.pids, 2 * EVERY_S + 10, min_size=(SHORT_W, SHORT_H))
        if t_map is None:
            prog.stop()
            raise SystemExit("no short break window")
        damage = watcher.damage_until(t_map + 0.5)
        check = looks_right(screenshot(), width, height)
        n = max(1, round((t_map - clicked) / EVERY_S))
        due = clicked + n * EVERY_S
        last = last_in_burst([d for d in damage if d[0] >= due])
        results.append({"n": n, "due_to_map_ms": (t_map - due) * 1000,
                        "due_to_last_damage_ms": (last - due) * 1000 if last else None, "check": check})
        log(f"{args.size} short break {n}: {results[-1]['due_to_last_damage_ms']} ms, looks right: {check['ok']}")
    prog.stop()
    painted = [r["due_to_last_damage_ms"] for r in results if r["due_to_last_damage_ms"] is not None
               and r["check"]["ok"]]
    write(args.out, {"size": args.size, "samples": results,
                     "due_paint_ms_median": statistics.median(painted) if painted else None,
                     "due_paint_ms_max": max(painted) if painted else None,
                     "due_first_paint_ms": results[0]["due_to_last_damage_ms"] if results else None,
                     "all_looked_right": all(r["check"]["ok"] for r in results)})
