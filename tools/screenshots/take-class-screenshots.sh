#!/usr/bin/env bash
# Takes screenshots of the class on the start screen: 3, 25 and 40 children at 1024 × 600 and
# 1366 × 768, on a private X screen (Xvfb, with openbox as the window manager), with the bundled
# content and a class list written for the occasion (names of every length up to 20 letters).
#   OUT/class-linux-<children>-<width>x<height>.png
# And a class of three with the girl kept beside it (she played here before the class was made).
#   OUT/class-linux-3-kept-girl-<width>x<height>.png
# Then a child of a short name, one of the longest and the longest without a picture, in play at
# both sizes: the level choice, the words of a round and its board.
#   OUT/in-play-linux-<short|long|unpictured>-<width>x<height>-<levels|words|board>.png
# With --windows PVext.exe the Windows edition is taken under Wine instead (class-windows-…).
#
# Usage: tools/screenshots/take-class-screenshots.sh path/to/PVext OUT
#        tools/screenshots/take-class-screenshots.sh --windows path/to/PVext.exe OUT
# VEXT_SHOTS=in-play leaves out the start screens; VEXT_SHOTS=kept takes the class with the girl alone. The Wine prefix is WINEPREFIX (made by
# tools/wine/prefix.sh). openbox (Debian package) is the window manager when it is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
edition=linux
if [ "${1:-}" = --windows ]; then
    edition=windows
    shift
fi
pvext=$(realpath "${1:?path to the program}")
if [ $edition = windows ]; then
    : "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"
    . "$root/tools/wine/env.sh"
fi
out=$(realpath "${2:?folder for the screenshots}")
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

names=(Аня Борис Вера Глеб Даша Егор Женя Злата Игорь Ксюша Лёва Маша Никита Оля Петя Рита Саша Тимофей
       Уля Фёдор Христина Цветана Чеслав Шура Эля Юра Яна "Анна-Мария Петрова" Василиса Ярослав
       Александра "Константин Иванов" Мирослава Святослав Елизавета Владимир Арсений Серафима
       Всеволод "Ефросиния Пантелеева")

# A class of the first n names, each with the picture of its number.
write_class() {
    local n=$1 folder=$2
    mkdir -p "$folder/класс"
    : >"$folder/класс/список.tsv"
    for ((i = 0; i < n; ++i)); do printf '%d\t%s\r\n' $((i + 1)) "${names[$i]}" >>"$folder/класс/список.tsv"; done
}

# The X screen and the game on it, with the class written by the function named in $2 (and its
# arguments after).
start() {
    local size=$1
    shift
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(tr -d '\n' <"$work/display")
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        pids+=($!)
    fi
    rm -rf "$work/game" && mkdir -p "$work/game" "$work/runtime" && chmod 700 "$work/runtime"
    cp -r content/. "$work/game/"
    "$@" "$work/game"
    if [ $edition = linux ]; then
        (cd "$work/game" && QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" exec "$pvext" >"$work/game.log" 2>&1) &
    else
        cp "$pvext" "$work/game/PVext.exe"
        wineserver -k 2>/dev/null || true # Wine's windows belong to the display its server first saw
        wineserver -w 2>/dev/null || true
        : >"$work/trace"
        (cd "$work/game" && VEXT_TRACE="$(winepath -w "$work/trace")" exec wine "$work/game/PVext.exe" >"$work/game.log" 2>&1) &
    fi
    pids+=($!)
    if [ $edition = linux ]; then
        sleep 3
    else # Wine's start after a new server takes from a second to half a minute
        for _ in $(seq 600); do grep -q first-paint "$work/trace" && break; sleep 0.1; done
        sleep 2
    fi
}

stop() {
    [ $edition = windows ] && { wineserver -k 2>/dev/null || true; }
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    pids=()
}

shot() {
    xwd -root -silent | convert xwd:- "$1"
    echo "$1"
}

take() {
    local size=$1 n=$2
    start "$size" write_class "$n"
    shot "$out/class-$edition-$n-$size.png"
    stop
}

# A class of three, and the girl's progress from before it: she is kept beside the class.
write_class_kept_girl() {
    write_class 3 "$1"
    printf '18\r\n5\r\n' >"$1/Ki.txt"
}

take_kept() {
    start "$1" write_class_kept_girl
    shot "$out/class-$edition-3-kept-girl-$1.png"
    stop
}

# A class of one child of this name, with the picture of number 5.
write_one() {
    mkdir -p "$2/класс"
    printf '5\t%s\r\n' "$1" >"$2/класс/список.tsv"
}

# A point of the design (1366 × 768) on the screen, scaled and centred as the game does: "x,y".
design_point() {
    awk -v s="$1" -v x="$2" -v y="$3" 'BEGIN {
        split(s, d, "x"); f = d[1] / 1366; if (d[2] / 768 < f) f = d[2] / 768
        printf "%d,%d", (d[1] - 1366 * f) / 2 + x * f, (d[2] - 768 * f) / 2 + y * f }'
}
click_design() {
    local at
    at=$(design_point "$@")
    xdotool mousemove "${at%,*}" "${at#*,}" click 1
}

# The same, with the picture gone: the name alone.
write_one_unpictured() {
    write_one "$@"
    rm "$2/children/5.bmp"
}

take_in_play() {
    local size=$1 name=$2 label=$3 writer=${4:-write_one}
    local base="$out/in-play-$edition-$label-$size"
    start "$size" "$writer" "$name"
    read -r w h <<<"${size/x/ }"
    # The one child fills the middle of the screen; a click while the window is being mapped can be
    # lost: clicked again until the first level's bar is up.
    for _ in 1 2 3; do
        xdotool mousemove $((w / 2)) $((h / 2)) click 1
        sleep 1
        [ "$(xwd -root -silent | convert xwd:- -format "%[hex:p{$(design_point "$size" 328 656)}]" info:)" = FFFFFF ] && break
    done
    shot "$base-levels.png"
    click_design "$size" 328 656 # the first level's bar
    sleep 1
    click_design "$size" 884 100 # «Вперёд!»
    sleep 1
    shot "$base-words.png"
    sleep 6 # a new child's words stay six seconds
    shot "$base-board.png"
    stop
}

for size in 1024x600 1366x768; do
    case "${VEXT_SHOTS:-}" in
    kept) take_kept "$size"; continue ;;
    in-play) ;; # the children in play alone
    *) for n in 3 25 40; do take "$size" "$n"; done; take_kept "$size" ;;
    esac
    take_in_play "$size" "Аня" short
    take_in_play "$size" "Ефросиния Пантелеева" long
    take_in_play "$size" "Ефросиния Пантелеева" unpictured write_one_unpictured
done
