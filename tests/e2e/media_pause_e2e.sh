# pause_media with stand-in MPRIS players on a private session bus:
#   media_pause_e2e.sh on: pause_media=true. When the break opens, the
#     players that play are paused (a, c, d) and those that do not are left
#     alone (b, paused); one that never answers (s) neither holds the break
#     nor is touched. During the break the person starts b and stops c, and
#     d leaves the bus. Escape ends the break: a plays again, b plays on as
#     the person left it, c stays stopped.
#   media_pause_e2e.sh off: no key: the break pauses nothing.
#   media_pause_e2e.sh mpv: a real player, mpv with its MPRIS script,
#     playing a tone to no sound device: paused when the break opens, and
#     playing again when Escape ends it.
set -uo pipefail
here=$(dirname "$0")
source "$here/harness.sh"
mode=${1:-on}

harness_dbus_python
work=$(mktemp -d)
cleanup() {
    harness_stop
    rm -rf "$work"
}
trap cleanup EXIT
harness_private_bus
export PAUZIO_TRAY=none
harness_start 1920x1080

# The status of a player over the bus, as any client reads it.
bus_status() {
    timeout 3 dbus-send --session --print-reply --dest="org.mpris.MediaPlayer2.$1" /org/mpris/MediaPlayer2 \
        org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player string:PlaybackStatus 2>/dev/null |
        sed -n 's/.*string "\(.*\)"/\1/p'
}
bus_is() { [[ $(bus_status "$1") == "$2" ]]; }
if [[ $mode == mpv ]]; then
    command -v mpv >/dev/null && [[ -f /usr/lib/mpv-mpris/mpris.so ]] || harness_fail "no mpv with mpv-mpris"
    mpv --no-config --script=/usr/lib/mpv-mpris/mpris.so --no-video --ao=null --loop=inf \
        av://lavfi:sine=frequency=440 >"$work/mpv.log" 2>&1 &
    HARNESS_PIDS+=($!)
    harness_wait 10 bus_is mpv Playing || harness_fail "mpv does not play: $(tail -c 300 "$work/mpv.log")"
    harness_settings "$work/config" pause_media=true
    hour=8000
    XDG_CONFIG_HOME=$work/config PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log \
        harness_run_app "$PAUZIO_E2E" --start
    main=$(harness_main_window) || exit 1
    harness_wait 20 harness_other_window "$main" || harness_fail "no break within 20 s"
    rest=$(harness_other_window "$main")
    harness_wait 3 bus_is mpv Paused || harness_fail "mpv is $(bus_status mpv) during the break"
    harness_activate "$rest"
    xdotool key Escape
    harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not end the break"
    harness_wait 3 bus_is mpv Playing || harness_fail "mpv is $(bus_status mpv) after the break"
    echo "media_pause_e2e mpv: passed"
    exit 0
fi

declare -A player_pid
start_player() {
    "$py" "$here/fixtures/mpris_player.py" "$1" "$2" "$work/$1.log" "${@:3}" >"$work/$1.out" 2>&1 &
    player_pid[$1]=$!
    HARNESS_PIDS+=($!)
}
start_player a Playing
start_player b Paused
start_player c Playing
start_player d Playing
start_player s Playing --silent
for name in a b c d s; do
    harness_wait 10 harness_bus_name_owned session "org.mpris.MediaPlayer2.$name" ||
        harness_fail "player $name did not start: $(cat "$work/$name.out")"
done

# The status a player is at now, and what the program called on it.
status_of() { sed -n 's/^= //p' "$work/$1.log" | tail -1; }
calls_on() { grep -E '^(Play|Pause|PlayPause|Stop)$' "$work/$1.log" | tr '\n' ' ' | sed 's/ $//'; }
is() { [[ $(status_of "$1") == "$2" ]]; }
person() {
    dbus-send --session --print-reply --dest="org.mpris.MediaPlayer2.$1" /org/mpris/MediaPlayer2 \
        org.pauzio.Test.Person "string:$2" >/dev/null || harness_fail "could not press $2 on $1"
}

config=$work/config
settings=()
[[ $mode == on ]] && settings=(pause_media=true)
harness_settings "$config" "${settings[@]}"
hour=8000
XDG_CONFIG_HOME=$config PAUZIO_E2E_HOUR_MS=$hour HARNESS_APP_LOG=$work/app.log harness_run_app "$PAUZIO_E2E" --start
started=$(harness_now_ms)
main=$(harness_main_window) || exit 1

harness_wait 20 harness_other_window "$main" || harness_fail "no break within 20 s"
rest=$(harness_other_window "$main")
opened=$(harness_now_ms)
# The silent player holds nothing: the break came on the hour.
((opened - started < hour + 3000)) || harness_fail "the break came $((opened - started)) ms after the start"

if [[ $mode == off ]]; then
    sleep 2
    for name in a c d s; do is "$name" Playing || harness_fail "without the key $name is $(status_of "$name")"; done
    [[ -z "$(calls_on a)$(calls_on b)$(calls_on c)" ]] || harness_fail "without the key the players were called"
    harness_activate "$rest"
    xdotool key Escape
    harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not end the break"
    sleep 1
    is a Playing || harness_fail "without the key a is $(status_of a) after the break"
    echo "media_pause_e2e off: passed"
    exit 0
fi

for name in a c d; do
    harness_wait 3 is "$name" Paused || harness_fail "$name is $(status_of "$name") during the break, expected Paused"
done
is b Paused || harness_fail "b is $(status_of b) during the break"
is s Playing || harness_fail "the silent player is $(status_of s)"
[[ -z "$(calls_on b)$(calls_on s)" ]] || harness_fail "players that did not play were called: b '$(calls_on b)', s '$(calls_on s)'"
harness_shot media_pause_break >/dev/null

# The person's doing during the break, and a player that closes.
person b Playing
person c Stopped
kill "${player_pid[d]}"
harness_wait 3 bash -c "! dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.mpris.MediaPlayer2.d | grep -q 'boolean true'" ||
    harness_fail "player d did not leave the bus"
sleep 0.5

harness_activate "$rest"
xdotool key Escape
harness_wait 3 harness_gone "$rest" || harness_fail "Escape did not end the break"
harness_wait 3 is a Playing || harness_fail "a is $(status_of a) after the break, expected Playing"
sleep 1
[[ $(calls_on a) == "Pause Play" ]] || harness_fail "a got '$(calls_on a)', expected 'Pause Play'"
[[ -z "$(calls_on b)" ]] || harness_fail "b, started by the person, got '$(calls_on b)'"
is b Playing || harness_fail "b is $(status_of b), as the person left it it plays"
[[ $(calls_on c) == "Pause" ]] || harness_fail "c, stopped by the person, got '$(calls_on c)'"
is c Stopped || harness_fail "c is $(status_of c), as the person left it it is stopped"
[[ -z "$(calls_on s)" ]] || harness_fail "the silent player got '$(calls_on s)'"
kill -0 "$APP_PID" || harness_fail "the program ended"
harness_log "the break opened $((opened - started)) ms after the start; a: $(calls_on a), c: $(calls_on c)"
echo "media_pause_e2e on: passed"
