# Sourced: the environment every Wine command of the project runs in. WINEPREFIX is set by the caller
# (or defaults to the one ./test uses).
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to download Mono or Gecko: the game needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build-wine/prefix}
