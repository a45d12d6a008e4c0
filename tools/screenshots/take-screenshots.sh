#!/usr/bin/env bash
# Takes the screenshots of docs/ of the game with the bundled content on a private 1366 × 768 X
# screen (Xvfb), playing it with xdotool:
#   docs/screenshot-start.png       the start screen with the two profiles
#   docs/screenshot-words.png       three words shown at level 3
#   docs/screenshot-board.png       the board of twelve pictures that follows
#   docs/screenshot-round-over.png  the round settled: progress boxes filled, other pictures covered
# The player is the girl with 12 points (two stickers) and two-second exposures. The words are drawn
# at random, so every run gives other pictures.
#
# Usage: tools/screenshots/take-screenshots.sh [path/to/PVext]
# Without a path it builds PVext in build/ first (as ./play does).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

if [ $# -ge 1 ]; then
    pvext=$(realpath "$1")
else
    tools/install-deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j 2 --target PVext
    pvext=$root/build/PVext
fi
[ -x "$pvext" ] || { echo "no program at $pvext" >&2; exit 1; }
[ -f content/Word116.str ] || { echo "no bundled content in content/" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(tr -d '\n' <"$work/display")

mkdir -p "$work/game" "$work/runtime"
chmod 700 "$work/runtime"
cp -r content/. "$work/game/"
printf '12\r\n2\r\n' >"$work/game/Ki.txt"
(cd "$work/game" && QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" exec "$pvext" >"$work/game.log" 2>&1) &
game_pid=$!

# The colour of one screen pixel, as srgb(r,g,b).
pixel() {
    xwd -root -silent | convert xwd:- -format "%[pixel:p{$1,$2}]" info:
}
# Waits until the pixel at x,y is (or with "not", is not) of the colour.
wait_pixel() {
    local x=$1 y=$2 op=$3 colour=$4
    for _ in $(seq 100); do
        local now
        now=$(pixel "$x" "$y")
        if [ "$op" = is ] && [ "$now" = "$colour" ]; then return 0; fi
        if [ "$op" = not ] && [ "$now" != "$colour" ]; then return 0; fi
        sleep 0.1
    done
    echo "timed out waiting for pixel $x,$y $op $colour (it is $(pixel "$x" "$y"))" >&2
    cat "$work/game.log" >&2
    exit 1
}
click() {
    xdotool mousemove "$1" "$2" click 1
}
shot() {
    sleep 0.3 # let the last paint reach the screen
    mkdir -p docs
    xwd -root -silent | convert xwd:- -strip "docs/screenshot-$1.png"
    echo "docs/screenshot-$1.png"
}

green='srgb(0,128,0)'
white='srgb(255,255,255)'
yellow='srgb(255,255,0)'

wait_pixel 700 500 is "$green" # the window is up (the bare screen is black)
wait_pixel 516 280 not "$green"
shot start

click 516 280                     # the girl
wait_pixel 728 656 is "$yellow"   # level swatches
click 728 656                     # level 3
wait_pixel 910 94 not "$green"    # the start picture
click 910 94
wait_pixel 1290 650 is "$white"   # the words in the level's box
shot words
wait_pixel 1290 650 is "$green"   # the words go, the board comes
shot board

# Pick every picture in turn: the three shown words fill the progress boxes, the others are covered.
for xy in 124,172 340,212 556,172 764,292 972,260 1180,196 140,388 356,428 556,380 780,500 1012,468 1220,404; do
    click "${xy%,*}" "${xy#*,}"
    sleep 0.1
done
wait_pixel 750 100 not "$green"   # the next picture
shot round-over

click 32 13                       # leave: "Да" is the default answer
sleep 0.5
xdotool key Return
