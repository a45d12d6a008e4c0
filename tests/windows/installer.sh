#!/usr/bin/env bash
# The installer under Wine: a silent install for this user, the game started from its install
# folder, an install over it, and the uninstaller, which keeps the players' progress and a teacher's
# own or changed words and pictures.
# Usage: installer.sh WINDOWS_BUILD_FOLDER
test_name=installer
. "$(dirname "$0")/lib.sh"
dist="$work/dist"
VEXT_WIN_BUILD=$1 "$root/packaging/windows/package.sh" "$dist" >/dev/null
setup=$(ls "$dist"/*-setup.exe)
files=$(zipinfo -1 "$dist"/*-win64.zip)
grep -qx PVext.exe <<<"$files" || fail "PVext.exe is not at the zip's top"
grep -qx Word116.str <<<"$files" || fail "the word list is not at the zip's top"
grep -qx LICENSE.txt <<<"$files" || fail "the licence is not at the zip's top"
! grep -qi '\.dll$' <<<"$files" || fail "a DLL in the zip"

inst="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/Быстрое чтение"
rm -rf "$inst"
wine "$setup" /S
[ -f "$inst/PVext.exe" ] && [ -f "$inst/subjects/кот.bmp" ] || fail "nothing installed in $inst"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$inst/LICENSE.txt" || fail "the licence is not installed beside the game"
menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
[ -f "$menu/Быстрое чтение.lnk" ] || fail "no Start-menu shortcut"
# «Успехи»: PVext.exe with --report (a shortcut holds its arguments in UTF-16).
[ -f "$menu/Быстрое чтение — успехи.lnk" ] || fail "no Start-menu shortcut to the progress report"
tr -d '\0' <"$menu/Быстрое чтение — успехи.lnk" 2>/dev/null | grep -qa -- '--report' ||
    fail "the progress report's shortcut does not pass --report"
# The grown-ups' window (words and pictures, the class, voices): PVext.exe with --words.
[ -f "$menu/Быстрое чтение — для взрослых.lnk" ] || fail "no Start-menu shortcut to the grown-ups' window"
tr -d '\0' <"$menu/Быстрое чтение — для взрослых.lnk" 2>/dev/null | grep -qa -- '--words' ||
    fail "the grown-ups' window's shortcut does not pass --words"
# A silent install puts the desktop shortcut, as the last page's box, ticked, does.
desktop="$WINEPREFIX/drive_c/users/$(id -un)/Desktop"
[ -f "$desktop/Быстрое чтение.lnk" ] || fail "no desktop shortcut"

start_x
start_game "$inst/PVext.exe" "$inst"
wait_event first-paint 0 $start_margin >/dev/null
[ "$(pixel 500,270)" != 008000 ] || fail "the installed game shows no start screen"
click 32 13
wait_windows 2
key Return
wait_game_end
[ "$status" = 0 ] || fail "the installed game ended with status $status"

# A player's progress, a teacher's own picture and a changed word list.
printf '3\r\n4\r\n' >"$inst/Ki.txt"
printf 'мой рисунок' >"$inst/subjects/моё.bmp"
printf 'мурка\r\n' >>"$inst/Word116.str"
list=$(md5sum <"$inst/Word116.str")
# An older version's shortcut to the grown-ups' window, under its name then.
cp "$menu/Быстрое чтение — для взрослых.lnk" "$menu/Быстрое чтение — слова и картинки.lnk"
wine "$setup" /S # installed over
[ ! -f "$menu/Быстрое чтение — слова и картинки.lnk" ] || fail "installing over kept the old shortcut's name"
[ "$(od -An -c "$inst/Ki.txt" | tr -s ' ')" = " 3 \r \n 4 \r \n" ] || fail "installing over changed Ki.txt"
[ "$(md5sum <"$inst/Word116.str")" = "$list" ] || fail "installing over replaced the teacher's word list"

wine "$inst/Удалить.exe" /S
# It returns at once and goes on from a copy of itself: wait until it has removed itself too.
deadline=$(deadline_after 60) # a second here; a busy machine's Wine takes longer
while [ -f "$inst/PVext.exe" ] || [ -f "$inst/subjects/кот.bmp" ] || [ -f "$inst/Удалить.exe" ]; do
    before "$deadline" || break
    sleep 0.1
done
[ ! -f "$inst/PVext.exe" ] || fail "the uninstaller left PVext.exe"
[ ! -f "$inst/LICENSE.txt" ] || fail "the uninstaller left LICENSE.txt"
[ ! -f "$menu/Быстрое чтение — успехи.lnk" ] || fail "the uninstaller left the progress report's shortcut"
[ ! -f "$menu/Быстрое чтение — для взрослых.lnk" ] || fail "the uninstaller left the grown-ups' window's shortcut"
[ ! -f "$desktop/Быстрое чтение.lnk" ] || fail "the uninstaller left the desktop shortcut"
[ ! -f "$inst/subjects/кот.bmp" ] || fail "the uninstaller left a shipped picture"
[ -f "$inst/Ki.txt" ] && [ -f "$inst/subjects/моё.bmp" ] && [ -f "$inst/Word116.str" ] ||
    fail "the uninstaller removed the players' or the teacher's files"
echo "ok: installer"
