#!/usr/bin/env bash
# Makes a private 64-bit Wine prefix ready to run the game, and keeps a wineserver running for it.
# Usage: tools/wine/prefix.sh [PREFIX]   (default: build-wine/prefix; or WINEPREFIX)
# Idempotent: a prefix made before is only checked (well under a second), and the server restarted.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] && export WINEPREFIX=$(realpath -m "$1")
# shellcheck source=env.sh
. "$here/env.sh"

stamp="$WINEPREFIX/.vext-prefix-ready"
if [ ! -f "$stamp" ]; then
    mkdir -p "$WINEPREFIX"
    # wineboot makes the registry and the system folders (about 15 s); no display is needed.
    DISPLAY= wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [ -d "$fonts" ] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
    # Debian's Wine does not load its own fonts from /usr/share/wine/fonts: copy them in (Tahoma,
    # its bold, the dialog fonts), and Liberation Sans, which has Cyrillic, as a further fallback.
    cp -f /usr/share/wine/fonts/*.ttf "$fonts"/
    cp -f /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$fonts"/ 2>/dev/null || true
    # With no window manager Wine holds a closing window for 2 s unless it manages windows itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$stamp"
fi

# A persistent server: a program then starts in about 0.3 s instead of 3 s. It ends by itself
# ten minutes after its last client.
wineserver -p600 2>/dev/null || true # status 2: one is running already
