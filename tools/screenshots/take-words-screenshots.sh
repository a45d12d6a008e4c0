#!/usr/bin/env bash
# Takes the screenshots of the grown-ups' words-and-pictures window (PVext --words) with the bundled
# content on a private X screen (Xvfb), driving it with xdotool as a teacher would: word 5 (мяч) is
# made «футбольный мяч», too wide for the level-one box, so that the list shows a mark; nothing is saved.
#   docs/screenshot-words-linux.png   at 1024 × 600, the smallest screen the game is played on
#   OUT/screenshot-words-linux-1366.png  at 1366 × 768, to look at (OUT: the second argument, /tmp by default)
#   OUT/screenshot-words-linux-1366-150.png  at 1366 × 768 scaled to 150 % (QT_SCALE_FACTOR)
#
# Usage: tools/screenshots/take-words-screenshots.sh path/to/PVext [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
pvext=$(realpath "${1:?path to PVext}")
out=${2:-/tmp}
[ -x "$pvext" ] || { echo "no program at $pvext" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
window_pid=
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# One run on a screen of that size, at the scale given (1 by default); the screenshot goes to the file.
take() {
    local size=$1 file=$2 scale=${3:-1}
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$(tr -d '\n' <"$work/display")
    rm -rf "$work/game" && mkdir -p "$work/game" "$work/runtime" && chmod 700 "$work/runtime"
    cp -r content/. "$work/game/"
    (cd "$work/game" && QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" exec "$pvext" --words >"$work/window.log" 2>&1) &
    window_pid=$!
    local main=
    for _ in $(seq 100); do
        main=$(xdotool search --onlyvisible --pid "$window_pid" 2>/dev/null | head -1) && [ -n "$main" ] && break
        sleep 0.1
    done
    [ -n "$main" ] || { echo "the words window did not come:" >&2; cat "$work/window.log" >&2; exit 1; }
    sleep 0.5
    # No window manager gives the keyboard to a window: the script does.
    xdotool windowfocus "$main"
    sleep 0.2
    xdotool key Down Down Down Down F2 # word 5
    local dialog=
    for _ in $(seq 50); do
        dialog=$(xdotool search --onlyvisible --pid "$window_pid" | grep -vx "$main" | head -1) && [ -n "$dialog" ] && break
        sleep 0.1
    done
    [ -n "$dialog" ] || { echo "no dialog for the new word" >&2; exit 1; }
    xdotool windowfocus "$dialog"
    sleep 0.3
    xdotool key ctrl+a
    # With the Russian keyboard map xdotool need not remap keys for the letters (which loses some).
    setxkbmap ru && sleep 0.3
    xdotool type --delay 30 'футбольный мяч'
    setxkbmap us && sleep 0.3
    xdotool key Return
    sleep 0.5
    xdotool windowfocus "$main"
    sleep 0.5 # let the last paint reach the screen
    mkdir -p "$(dirname "$file")"
    xwd -root -silent | convert xwd:- -strip "$file"
    echo "$file"
    kill "$window_pid" && wait "$window_pid" 2>/dev/null || true
    window_pid=
    kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}

take 1024x600 docs/screenshot-words-linux.png
take 1366x768 "$out/screenshot-words-linux-1366.png"
take 1366x768 "$out/screenshot-words-linux-1366-150.png" 1.5
