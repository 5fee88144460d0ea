#!/usr/bin/env bash
# Pauzio's benchmark: start-up time, memory, idle CPU and wake-ups, the
# break's latency, CPU per countdown tick and peak memory, each program
# alone on its own Xvfb + openbox + trayer desktop. Prints one Markdown table and writes it to
# bench/results/latest.md.
#
#   bench/run.sh [--peers] [--quick] [--idle SECONDS] [--peer-idle SECONDS]
#                [--strace SECONDS] [--runs N] [--settings]
#
#   --peers      also measure Workrave and Safe Eyes (installed with apt-get
#                if missing), their break latency too, and print the ratios
#   --quick      idle window of 60 s instead of 600 s
#   --idle       idle window for CPU time and context switches (default 600)
#   --peer-idle  idle window for the peers (default: the same as --idle)
#   --strace     time strace counts system calls for, after the idle window
#                (default 60)
#   --runs       start-up runs, the first one discarded (default 16)
#   --settings   Pauzio runs with every [reminder] setting on: a notice 60 s
#                before each break, 5 minutes away counted as a break, every
#                monitor covered, the tray menu, breaks held while a window
#                is full screen or a program records from a microphone, the
#                media players paused for a break
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${PAUZIO_BUILD_DIR:-$root/build}
python=/usr/bin/python3

peers=0 idle=600 peer_idle= strace_s=60 runs=16 settings=0
while (($#)); do
    case "$1" in
    --peers) peers=1 ;;
    --quick) idle=60 ;;
    --idle) idle=$2; shift ;;
    --peer-idle) peer_idle=$2; shift ;;
    --strace) strace_s=$2; shift ;;
    --runs) runs=$2; shift ;;
    --settings) settings=1 ;;
    -h | --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
peer_idle=${peer_idle:-$idle}

need=(Xvfb openbox trayer xdotool xwininfo xrandr strace dbus-daemon zenity)
for tool in "${need[@]}"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see bench/README.md for the packages)" >&2; exit 2; }
done
"$python" -c 'import Xlib.ext.damage, Xlib.ext.res, PIL.ImageGrab' 2>/dev/null ||
    { echo "missing python3-xlib or python3-pil" >&2; exit 2; }

if [[ ! -d "$build" ]]; then cmake -S "$root" -B "$build" -G Ninja >&2 || exit 1; fi
cmake --build "$build" --target pauzio pauzio_e2e bench_timer_floor >&2 || exit 1
export PAUZIO=$build/app/pauzio PAUZIO_E2E=$build/tests/e2e/pauzio_e2e PAUZIO_TIMER_FLOOR=$build/bench/bench_timer_floor
[[ -x "$PAUZIO" && -x "$PAUZIO_E2E" ]] || { echo "no $PAUZIO or $PAUZIO_E2E" >&2; exit 1; }

if ((peers)); then
    if ! command -v workrave >/dev/null || ! command -v safeeyes >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y workrave safeeyes >&2 || exit 1
    fi
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pauzio-bench.XXXXXX")
# The raw figures are kept even when a later step fails.
raw=$here/results/raw
mkdir -p "$raw"
trap 'rm -rf "$work"' EXIT
# One home for every program of this run: settings that a first start
# creates are there for the counted runs.
export BENCH_HOME=$work/home
mkdir -p "$BENCH_HOME"
if ((settings)); then
    mkdir -p "$BENCH_HOME/.config/pauzio"
    printf '[reminder]\nnotice_seconds=60\naway_minutes=5\nall_screens=true\ntray_menu=true\nhold_while_fullscreen=true\nhold_while_in_call=true\npause_media=true\n' >"$BENCH_HOME/.config/pauzio/pauzio.conf"
    # The history of breaks, in the run's own home.
    printf 'history=true\n' >>"$BENCH_HOME/.config/pauzio/pauzio.conf"
fi
ln -s "$raw" "$work/json"

# Runs one measurement on a desktop of its own (a new Xvfb, openbox, trayer),
# which ends with it.
session() {
    local size=$1
    shift
    (
        # shellcheck source=../tests/e2e/harness.sh
        source "$root/tests/e2e/harness.sh"
        # The desktop draws its background once, as every desktop draws its
        # wallpaper as it starts.
        HARNESS_BACKGROUND='#2e4a62' PAUZIO_TRAY=trayer harness_start "$size"
        export BENCH_DESKTOP_PIDS="${HARNESS_PIDS[*]}"
        "$python" "$here/measure.py" "$@"
    )
}

step() { echo "[bench] === $* ===" >&2; }

programs=(pauzio)
((peers)) && programs+=(workrave safe-eyes)
rm -f "$raw"/*.json
for name in "${programs[@]}"; do
    window=$idle
    [[ $name != pauzio ]] && window=$peer_idle
    step "$name: start-up"
    session 1920x1080 startup "$name" "$work/json/startup-$name.json" --runs "$runs" || exit 1
    step "$name: memory and ${window} s idle"
    extra=()
    [[ $name == pauzio ]] && extra=(--breakdown)
    session 1920x1080 idle "$name" "$work/json/idle-$name.json" --idle "$window" --strace "$strace_s" "${extra[@]}" ||
        exit 1
    step "$name: memory added to a bare desktop"
    session 1920x1080 added "$name" "$work/json/added-$name.json" || exit 1
done
for size in 1920x1080 3840x2160; do
    step "pauzio: tick to painted rest window at $size"
    session "$size" tick "$work/json/tick-$size.json" --size "$size" || exit 1
    step "pauzio: due moment to painted short break at $size"
    session "$size" shorttick "$work/json/shorttick-$size.json" --size "$size" || exit 1
    step "pauzio: CPU per countdown tick at $size"
    session "$size" tickcpu "$work/json/tickcpu-$size.json" --size "$size" || exit 1
done
# What a one-second tick costs any Qt program here: a window and a timer
# that does nothing, measured as the countdown is.
step "a Qt program's one-second tick, for comparison"
session 1920x1080 timerfloor "$work/json/timerfloor.json" || exit 1
# An 8K break, for its peak memory: a few ticks are enough.
step "pauzio: peak memory of a break at 7680x4320"
session 7680x4320 tickcpu "$work/json/tickcpu-7680x4320.json" --size 7680x4320 --ticks 5 --window 10 || exit 1
# Two 4K monitors, both covered (all_screens): the break's window and a cover.
step "pauzio: peak memory of a break over two 3840x2160 monitors"
session 7680x2160 tickcpu "$work/json/tickcpu-2x3840x2160.json" --size 7680x2160 --monitors 2 --ticks 5 --window 10 ||
    exit 1
# A break asked for now, over the bus and by a launch; Workrave beside it.
step "pauzio: a break asked for now"
session 1920x1080 breaknow pauzio "$work/json/breaknow-pauzio.json" || exit 1
if ((peers)); then
    step "workrave: a break asked for now"
    session 1920x1080 breaknow workrave "$work/json/breaknow-workrave.json" || exit 1
fi
# The peers' break latency, by the same watcher, in the same run.
for name in "${programs[@]:1}"; do
    step "$name: break request to break on the screen"
    session 1920x1080 peerbreak "$name" "$work/json/peerbreak-$name.json" || exit 1
done

mkdir -p "$here/results"
"$python" "$here/report.py" "$work/json" >"$work/latest.md" || exit 1
cp "$work/latest.md" "$here/results/latest.md"
cat "$work/latest.md"
