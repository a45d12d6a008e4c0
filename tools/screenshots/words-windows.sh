#!/usr/bin/env bash
# Takes the screenshot of the Windows edition's words-and-pictures window (PVext.exe --words) on the
# bundled content, under Wine on a private X screen (Xvfb) of the given size:
#   docs/screenshot-words-windows.png   at 1024 × 600 (the default)
# Usage: tools/screenshots/words-windows.sh WINDOWS_BUILD_FOLDER [WIDTHxHEIGHT [OUTPUT.png]]
# The Wine prefix is WINEPREFIX or WINDOWS_BUILD_FOLDER/wine-prefix (made by tools/wine/prefix.sh).
# VEXT_DPI=144 shows it at 150 % (the prefix's LogPixels, put back afterwards).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
size=${2:-1024x600}
output=$(realpath -m "${3:-$root/docs/screenshot-words-windows.png}")
exe=$build/win32/PVext.exe
[ -f "$exe" ] || { echo "no program at $exe" >&2; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
"$root/tools/wine/prefix.sh" "$WINEPREFIX" >/dev/null
. "$root/tools/wine/env.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${VEXT_DPI:-}" ] && wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# Wine's windows belong to the display its server first saw: a server for this screen.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

[ -n "${VEXT_DPI:-}" ] &&
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$VEXT_DPI" /f >/dev/null 2>&1
cp -r "$root/content" "$work/game"
cp "$exe" "$work/game/" # the Windows edition's game folder is the program's own, as the packages put it
exe=$work/game/PVext.exe
: >"$work/trace"
(cd "$work/game" && VEXT_TRACE="$(winepath -w "$work/trace")" exec wine "$exe" --words >/dev/null 2>&1) &
pids+=($!)
for _ in $(seq 300); do grep -q words-shown "$work/trace" && break; sleep 0.1; done
grep -q words-shown "$work/trace" || { echo "the window did not open" >&2; exit 1; }
sleep 1.5 # the rows' thumbnails painted
xwd -root -silent | convert xwd:- "$output"
echo "$output ($(grep words-shown "$work/trace" | cut -d' ' -f3-4) after the process started)"
xdotool key alt+F4
wineserver -k 2>/dev/null || true
