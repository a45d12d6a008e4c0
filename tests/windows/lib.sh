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
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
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

# Waits for the game to end and sets status to its exit status (fails after $1 seconds).
wait_game_end() {
    for _ in $(seq $((${1:-10} * 10))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            status=0
            wait "$game_pid" || status=$?
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end"
}

# Presses Enter until the game ends (a box that answers it): Wine may drop a key sent the moment a
# window appears. Fails after $1 tries, a second apart; sets status as wait_game_end does.
enter_until_game_ends() {
    for _ in $(seq "${1:-5}"); do
        key Return
        for _ in $(seq 10); do
            if ! kill -0 "$game_pid" 2>/dev/null; then
                wait_game_end 1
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

# Waits up to $3 seconds until the point $1 has colour $2 (rrggbb); "!rrggbb" waits for another.
wait_pixel() {
    local want=$2 got
    for _ in $(seq $((${3:-5} * 5))); do
        got=$(pixel "$1" | tr -d ' ')
        if [[ $want == !* ]]; then [ "$got" != "${want#!}" ] && return 0; else [ "$got" = "$want" ] && return 0; fi
        sleep 0.2
    done
    fail "at $1 the screen shows $got, not $want"
}

# Waits until the trace has more than $2 lines of event $1 (up to $3 seconds); prints the detail of
# the last.
wait_event() {
    local line
    for _ in $(seq $((${3:-5} * 20))); do
        if [ "$(events "$1")" -gt "${2:-0}" ]; then
            line=$(grep " $1 " "$work/trace" | tail -1)
            echo "${line#* $1 }"
            return 0
        fi
        sleep 0.05
    done
    fail "the game never noted $1"
}
events() { grep -c " $1 " "$work/trace" || true; }

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.15; }
key() { xdotool key "$1"; }
# Visible windows of the game (the main window, an open box).
windows() { xdotool search --onlyvisible --name 'Быстрое чтение' 2>/dev/null | wc -l; }
wait_windows() {
    for _ in $(seq $((${2:-5} * 10))); do [ "$(windows)" -eq "$1" ] && return 0; sleep 0.1; done
    fail "$(windows) windows shown, not $1"
}
