#!/usr/bin/env bash
# Takes screenshots of the class on the start screen: 3, 25 and 40 children at 1024 × 600 and
# 1366 × 768, on a private X screen (Xvfb, with openbox as the window manager), with the bundled
# content and a class list written for the occasion (names of every length up to 20 letters).
#   OUT/class-linux-<children>-<width>x<height>.png
# With --windows PVext.exe the Windows edition is taken under Wine instead (class-windows-…).
#
# Usage: tools/screenshots/take-class-screenshots.sh path/to/PVext OUT
#        tools/screenshots/take-class-screenshots.sh --windows path/to/PVext.exe OUT
# The Wine prefix is WINEPREFIX (made by tools/wine/prefix.sh). openbox (Debian package) is the window
# manager when it is installed.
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

take() {
    local size=$1 n=$2
    local file="$out/class-$edition-$n-$size.png"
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
    write_class "$n" "$work/game"
    if [ $edition = linux ]; then
        (cd "$work/game" && QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" exec "$pvext" >"$work/game.log" 2>&1) &
    else
        cp "$pvext" "$work/game/PVext.exe"
        wineserver -k 2>/dev/null || true # Wine's windows belong to the display its server first saw
        wineserver -w 2>/dev/null || true
        : >"$work/trace"
        (cd "$work/game" && VEXT_TRACE="$(winepath -w "$work/trace")" exec wine "$work/game/PVext.exe" >"$work/game.log" 2>&1) &
    fi
    local game=$!
    pids+=($game)
    if [ $edition = linux ]; then
        sleep 3
    else # Wine's start after a new server takes from a second to half a minute
        for _ in $(seq 600); do grep -q first-paint "$work/trace" && break; sleep 0.1; done
        sleep 2
    fi
    xwd -root -silent | convert xwd:- "$file"
    echo "$file"
    kill "$game" 2>/dev/null || true
    [ $edition = windows ] && { wineserver -k 2>/dev/null || true; }
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    pids=()
}

for size in 1024x600 1366x768; do
    for n in 3 25 40; do take "$size" "$n"; done
done
