#!/usr/bin/env bash
# Builds the Windows edition and packs it: a portable zip and a per-user installer.
# Usage: tools/windows/package.sh [OUTPUT_FOLDER]      (default: dist/)
#   dist/Bystroe-chtenie-<version>-win64.zip     PVext.exe and the content, ready to run unpacked
#   dist/Bystroe-chtenie-<version>-setup.exe     installs for the current user, no administrator
# VEXT_WIN_BUILD names the build folder (default build-win-release); an existing build is reused.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/dist}")
build=$(realpath -m "${VEXT_WIN_BUILD:-$root/build-win-release}")
version=$(sed -n 's/^project(PVext VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name="Bystroe-chtenie-$version"

"$root/tools/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target PVext -j 2 >/dev/null

stage="$out/stage"
rm -rf "$stage"
mkdir -p "$stage"
cp -r "$root/content/." "$stage/"
find "$stage" -name '.*' -type f -delete # git's files
# Every shipped content file carries one fixed time: the uninstaller removes a file only while it
# still has it, so a word list or picture a teacher changed stays.
find "$stage" -type f -exec touch -d '2001-01-01 00:00:00 UTC' {} +
cp "$build/win32/PVext.exe" "$stage/"

rm -f "$out/$name-win64.zip"
(cd "$stage" && LC_ALL=C.UTF-8 zip -X -r -q "$out/$name-win64.zip" .)

# The uninstaller's list of shipped content files, Windows paths.
(cd "$stage" && find . -type f ! -name PVext.exe | sed 's|^\./||; s|/|\\|g' | sort |
    sed 's|.*|!insertmacro RemoveIfUnchanged "&"|') >"$out/content-files.nsh"
makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$version" -DSTAGE="$stage" -DCONTENT_LIST="$out/content-files.nsh" \
    -DOUTFILE="$out/$name-setup.exe" "$root/tools/windows/installer.nsi" >/dev/null
rm -rf "$stage" "$out/content-files.nsh"
echo "$out/$name-win64.zip"
echo "$out/$name-setup.exe"
