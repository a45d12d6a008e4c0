#!/usr/bin/env bash
# Builds the Windows edition and packs it: a portable zip and a per-user installer.
# Usage: packaging/windows/package.sh [OUTPUT_FOLDER]      (default: dist/)
#   dist/Bystroe-chtenie-<version>-win64.zip     PVext.exe and the content, ready to run unpacked
#   dist/Bystroe-chtenie-<version>-setup.exe     installs for the current user, no administrator
# VEXT_WIN_BUILD names the build folder (default build-win-release); an existing build is reused.
# VEXT_HELP_URL: the help link of the uninstall entry (default: the README.txt installed beside the game:
# docs/parents.md and docs/teachers.md).
#
# Signing (optional, off unless VEXT_SIGN_CERT is set): PVext.exe, the installer and the uninstaller
# it carries are signed with the certificate VEXT_SIGN_CERT (PKCS#12) and its password
# VEXT_SIGN_PASSWORD, and each signature checked, by packaging/windows/sign.sh (see there).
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
# Beside the game, for Notepad (CR LF, and a byte-order mark: Windows 7's Notepad reads UTF-8 only
# with it): the pages for parents and teachers as README.txt, and the licence, which the installer
# also shows.
{ printf '\xef\xbb\xbf'; cat "$root/docs/parents.md" - "$root/docs/teachers.md" <<<"" | sed 's/$/\r/'; } >"$stage/README.txt"
# libjpeg-turbo is linked into the exe: its notices follow the game's licence.
jpeg=$("$root/tools/libjpeg-turbo-mingw.sh")
{
    cat "$root/LICENSE"
    printf '\n\nPVext.exe contains libjpeg-turbo. This software is based in part on the work of the\n'
    printf 'Independent JPEG Group. The notices of libjpeg-turbo follow.\n\n'
    cat "$jpeg/LICENSE.md"
    printf '\n\nThe IJG License (from libjpeg-turbo'"'"'s README.ijg)\n\n'
    sed -n '/^LEGAL ISSUES$/,/^REFERENCES$/p' "$jpeg/README.ijg" | sed '$d'
} | sed 's/$/\r/' >"$stage/LICENSE.txt"
defines=()
[ -z "${VEXT_HELP_URL:-}" ] || defines+=(-DHELP_URL="$VEXT_HELP_URL")
if [ -n "${VEXT_SIGN_CERT:-}" ]; then
    defines+=(-DSIGN="$root/packaging/windows/sign.sh")
    "$root/packaging/windows/sign.sh" "$stage/PVext.exe"
fi

rm -f "$out/$name-win64.zip"
"$root/packaging/windows/zip_folder.py" "$stage" "$out/$name-win64.zip"

# The uninstaller's list of shipped content files, Windows paths.
(cd "$stage" && find . -type f ! -name PVext.exe ! -name README.txt ! -name LICENSE.txt | sed 's|^\./||; s|/|\\|g' | sort |
    sed 's|.*|!insertmacro RemoveIfUnchanged "&"|') >"$out/content-files.nsh"
publisher=$(sed -n 's/^set(VEXT_DEVELOPER "\([^"]*\)".*/\1/p' "$root/cmake/install.cmake")
makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$version" -DSTAGE="$stage" -DCONTENT_LIST="$out/content-files.nsh" \
    -DICON="$root/win32/PVext.ico" -DPUBLISHER="$publisher" \
    "${defines[@]}" -DOUTFILE="$out/$name-setup.exe" "$root/packaging/windows/installer.nsi" >/dev/null
[ -z "${VEXT_SIGN_CERT:-}" ] || "$root/packaging/windows/sign.sh" "$out/$name-setup.exe"
rm -rf "$stage" "$out/content-files.nsh"
echo "$out/$name-win64.zip"
echo "$out/$name-setup.exe"
