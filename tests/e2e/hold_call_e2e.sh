# hold_while_in_call=true on a real sound server started here, PulseAudio
# or PipeWire with its PulseAudio service and WirePlumber (a null output
# and a null microphone, its own socket), with parecord as the program in
# a call; openbox, a private bus and a stand-in notification server that
# the test reads.
#   hold_call_e2e.sh call: parecord records from the microphone before the
#     break falls due: the break waits, the notice says 通话结束后开始休息,
#     --status says the break waits until the call ends; parecord ends and
#     the break opens within a second.
#   hold_call_e2e.sh monitor: parecord records the output's monitor: that
#     is no call, and the break opens on time.
#   hold_call_e2e.sh server-gone: a call, then the sound server ends: the
#     break opens within a second.
#   hold_call_e2e.sh off: a call without the key: the break opens on time.
#   hold_call_e2e.sh MODE pipewire: the same on PipeWire.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
mode=${1:-call}
server=${2:-pulseaudio}

harness_dbus_python
work=$(mktemp -d)
mkdir -p "$work/home" "$work/runtime" "$work/sound" && chmod 700 "$work/runtime"
cleanup() {
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
key=hold_while_in_call=true
[[ $mode == off ]] && key=
harness_settings "$work/config" $key notice_seconds=5
export XDG_CONFIG_HOME=$work/config PAUZIO_TRAY=none
harness_private_bus
harness_start 1920x1080

# The sound server: nothing of the machine's own, no cookie asked.
if [[ $server == pipewire ]]; then
    for program in pipewire pipewire-pulse wireplumber; do
        XDG_RUNTIME_DIR=$work/sound HOME=$work/home "$program" >"$work/$program.log" 2>&1 &
        HARNESS_PIDS+=($!)
        [[ $program == pipewire ]] && sound_pid=$! && harness_wait 5 test -S "$work/sound/pipewire-0"
    done
    export PULSE_SERVER=unix:$work/sound/pulse/native
    harness_wait 10 pactl info || harness_fail "PipeWire's PulseAudio service did not start: $(tail -5 "$work/pipewire-pulse.log")"
    pactl load-module module-null-sink media.class=Audio/Sink sink_name=speaker >/dev/null &&
        pactl load-module module-null-sink media.class=Audio/Source/Virtual sink_name=microphone >/dev/null ||
        harness_fail "no null devices on PipeWire"
    harness_wait 5 bash -c "pactl list short sources | grep -q microphone"
else
    cat >"$work/sound.pa" <<PA
load-module module-native-protocol-unix socket=$work/sound/native auth-anonymous=1
load-module module-null-sink sink_name=speaker
load-module module-null-source source_name=microphone
PA
    HOME=$work/home XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled: \
        pulseaudio --daemonize=no -n -F "$work/sound.pa" --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$work/sound.log" &
    sound_pid=$!
    HARNESS_PIDS+=($sound_pid)
    export PULSE_SERVER=unix:$work/sound/native
    harness_wait 10 pactl info || harness_fail "the sound server did not start: $(tail -5 "$work/sound.log")"
fi

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/monitor.log" 2>&1 &
HARNESS_PIDS+=($!)
"$py" "$here/fixtures/notification_service.py" "$work/notices" >"$work/service.log" 2>&1 &
HARNESS_PIDS+=($!)
harness_wait 10 harness_bus_name_owned session org.freedesktop.Notifications ||
    harness_fail "no notification server: $(cat "$work/service.log")"

device=microphone
[[ $mode == monitor ]] && device=speaker.monitor
parecord --device="$device" "$work/recorded.wav" 2>"$work/parecord.log" &
recorder=$!
HARNESS_PIDS+=($recorder)
# Recording: linked to its source, not paused.
harness_wait 5 bash -c "pactl list source-outputs | grep -q 'Corked: no'" ||
    harness_fail "parecord does not record: $(pactl list source-outputs)"

hour=8000
PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E"
main=$(harness_main_window) || exit 1
sleep 0.3
harness_click_start "$main"
clicked=$(harness_now_ms)

if [[ $mode == monitor || $mode == off ]]; then
    harness_wait $((hour / 1000 + 3)) harness_other_window "$main" || harness_fail "no break on time ($mode)"
    opened=$(($(harness_now_ms) - clicked))
    harness_log "the break opened $opened ms after the click; due at $hour"
    ((opened > hour - 500 && opened < hour + 1500)) || harness_fail "the break came $opened ms after the click: expected $hour"
    harness_escape_rest "$(harness_other_window "$main")"
    kill -0 "$APP_PID" || harness_fail "the program ended"
    echo "hold_call_e2e $mode $server: passed"
    exit 0
fi

# Past the hour: the break waits, and the notice and --status say why.
sleep $(((hour + 2000 - ($(harness_now_ms) - clicked)) / 1000)).5
harness_other_window "$main" >/dev/null && harness_fail "the break opened during a call"
grep -q '通话结束后开始休息' "$work/monitor.log" ||
    harness_fail "the notice did not say the break waits: $(grep -A3 'member=Notify' "$work/monitor.log" | tr '\n' ' ')"
status=$(timeout 10 "$PAUZIO" --status 2>&1)
[[ $status == "休息等到通话结束后开始" ]] || harness_fail "pauzio --status said '$status'"
harness_shot "hold_call_${mode}_${server}_held" >/dev/null
if [[ $mode == server-gone ]]; then kill "$sound_pid"; else kill "$recorder"; fi
left=$(harness_now_ms)
harness_held_break_opens "$main" "$left" "hold_call_${mode}_${server}_released" "the call ended ($mode)"
kill -0 "$APP_PID" || harness_fail "the program ended"
echo "hold_call_e2e $mode $server: passed"
