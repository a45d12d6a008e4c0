#!/usr/bin/env bash
# Runs the Windows edition under Wine on the X display it is given, for screen_camera:
#   screen_camera exposure --content content -- bench/under_wine.sh "$PWD/build-win/win32/PVext.exe"
#   screen_camera startup --anchor "bench/under_wine.sh $PWD/build-win/bench/start_anchor.exe" --content content \
#       -- bench/under_wine.sh "$PWD/build-win/win32/PVext.exe"
# Wine's desktop belongs to the display its server first saw, so a server is started for this
# display (the X server's socket names it) and kept for the next start on it, as on a desktop where
# Wine is already running. WINEPREFIX: as in tools/wine/env.sh (tools/wine/prefix.sh makes it).
set -euo pipefail
. "$(dirname "$(realpath "$0")")/../tools/wine/env.sh"
display=${DISPLAY#:}
socket=/tmp/.X11-unix/X${display%%.*} # ":2.0" is display 2's socket
display_id="$DISPLAY $(stat -c %z "$socket" 2>/dev/null || echo none)"
stamp="$WINEPREFIX/.vext-bench-display"
if [ "$(cat "$stamp" 2>/dev/null)" != "$display_id" ] || ! pgrep -x 'wineserver(64)?' >/dev/null; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    # In a session of their own: the camera ends each game with its whole process group, and the
    # server and Wine's own services (started here by a program that shows nothing) must outlive it.
    setsid -w wineserver -p60 2>/dev/null || true
    setsid -w wine cmd /c exit >/dev/null 2>&1 || true
    echo "$display_id" >"$stamp"
fi
# The Windows edition finds its files beside the program, as the installer and the zip lay them
# out: the camera's game folder (the working directory) gets a copy of it, under its own name.
if [[ ${1:-} == *.exe ]]; then
    cp "$1" "./${1##*/}"
    set -- "./${1##*/}" "${@:2}"
fi
exec wine "$@"
