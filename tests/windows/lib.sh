# Sourced by the Windows edition's tests: a private Xvfb, PVext.exe under Wine in it, the screen read
# back at points, clicks and keys through xdotool. Everything started here ends with the test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
: "${WINEPREFIX:?the test names its Wine prefix}"
. "$root/tools/wine/env.sh"
export LANG=C.UTF-8 # the stock boxes would read Yes/No here, as on an English Windows

work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${DISPLAY:-}" ] && wineserver -k 2>/dev/null || true
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT

# Every wait runs to a deadline on the clock, however long each look at the screen takes on a busy
# machine. A wait for something the game does at once (a click answered, a box, a window) allows
# answer_margin seconds; a wait for something timed (the board after an exposure) allows its time
# and that margin.
answer_margin=10
start_margin=30 # a start under Wine: the prefix's first programs load while the test waits
now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}
deadline_after() { echo $(($(now_ms) + ${1:-$answer_margin} * 1000)); } # $1: seconds
before() { [ "$(now_ms)" -lt "$1" ]; }

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        local shot="$PWD/windows-failure-${test_name:-test}.png"
        xwd -root -silent -display "$DISPLAY" | convert xwd:- "$shot" 2>/dev/null && echo "screen saved: $shot" >&2
    fi
    [ -f "$work/trace" ] && sed 's/^/trace: /' "$work/trace" >&2
    exit 1
}

start_x() {
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    local deadline
    deadline=$(deadline_after)
    while [ ! -s "$work/display" ] && before "$deadline"; do sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    # Wine's desktop belongs to the X display its server first saw (or to none, after a test
    # without a screen): a server of this test's own, kept running while it lasts.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p60 2>/dev/null || true
}

# Starts a copy of PVext.exe (path $1) put into the game folder $2, where the installer and the zip
# put it, from the working directory run_from (default: the game folder); its events go to
# $work/trace.
start_game() {
    : >"$work/trace"
    [ "$1" -ef "$2/PVext.exe" ] || cp "$1" "$2/PVext.exe"
    (cd "${run_from:-$2}" && VEXT_TRACE="$(winepath -w "$work/trace" 2>/dev/null)" exec wine "$2/PVext.exe" "${@:3}" >"$work/output" 2>&1) &
    game_pid=$!
    pids+=($game_pid)
}

# Waits for the game to end and sets status to its exit status (fails after $1 seconds, by default
# the answer margin).
wait_game_end() {
    local deadline
    deadline=$(deadline_after "${1:-}")
    while kill -0 "$game_pid" 2>/dev/null; do
        before "$deadline" || fail "the game did not end"
        sleep 0.1
    done
    status=0
    wait "$game_pid" || status=$?
}

# Presses Enter until the game ends (a box that answers it): Wine may drop a key sent the moment a
# window appears. Fails after the answer margin; sets status as wait_game_end does.
enter_until_game_ends() {
    local deadline pressed
    deadline=$(deadline_after)
    while before "$deadline"; do
        key Return
        pressed=$(deadline_after 1)
        while before "$pressed"; do
            if ! kill -0 "$game_pid" 2>/dev/null; then
                wait_game_end
                return 0
            fi
            sleep 0.1
        done
    done
    fail "the game did not end"
}

# Colours (rrggbb) of the screen at the points given as X,Y.
pixels() {
    local fmt=""
    for p in "$@"; do fmt+="%[hex:p{$p}] "; done
    xwd -root -silent -display "$DISPLAY" | convert xwd:- -format "${fmt% }" info: | tr 'A-F' 'a-f'
}
pixel() { pixels "$1"; }

# Waits until the point $1 has colour $2 (rrggbb); "!rrggbb" waits for another. Up to $3 seconds
# (by default the answer margin).
wait_pixel() {
    local want=$2 got deadline
    deadline=$(deadline_after "${3:-}")
    while :; do
        got=$(pixel "$1" | tr -d ' ')
        if [[ $want == !* ]]; then [ "$got" != "${want#!}" ] && return 0; else [ "$got" = "$want" ] && return 0; fi
        before "$deadline" || break
        sleep 0.2
    done
    fail "at $1 the screen shows $got, not $want"
}

# Waits until the trace has more than $2 lines of event $1, up to $3 seconds (by default the answer
# margin); prints the detail of the last.
wait_event() {
    local line deadline
    deadline=$(deadline_after "${3:-}")
    while :; do
        if [ "$(events "$1")" -gt "${2:-0}" ]; then
            line=$(grep " $1 " "$work/trace" | tail -1)
            echo "${line#* $1 }"
            return 0
        fi
        before "$deadline" || break
        sleep 0.05
    done
    fail "the game never noted $1"
}
events() { grep -c " $1 " "$work/trace" || true; }

# Waits for the board after the round's words, once more than $1 boards were painted: as long as the
# exposure the game started for those words, and the answer margin.
wait_board() {
    local ms
    ms=$(grep ' exposure-started ' "$work/trace" | tail -1 | awk '{ print $NF }')
    [ -n "$ms" ] || fail "the game started no exposure"
    wait_event board-painted "$1" $(((ms + 999) / 1000 + answer_margin)) >/dev/null
}

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.15; }
key() { xdotool key "$1"; }
# Visible windows of the game (the main window, an open box).
windows() { xdotool search --onlyvisible --name 'Быстрое чтение' 2>/dev/null | wc -l; }
wait_windows() { # $1: how many; up to $2 seconds (by default the answer margin)
    local deadline
    deadline=$(deadline_after "${2:-}")
    while [ "$(windows)" -ne "$1" ]; do
        before "$deadline" || fail "$(windows) windows shown, not $1"
        sleep 0.1
    done
}
