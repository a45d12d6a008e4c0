#!/usr/bin/env bash
# The installed tree (cmake --install): every file where desktops and package tools look for it,
# valid menu entry and AppStream data, and the launcher's game folder in each user's home, which it
# fills, completes and refreshes without ever losing what the user has there. Also ./play without a
# display.
#   install_tree_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source=$2
. "$(dirname "$0")/../support/checks.sh"

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null || {
    echo "FAIL: cmake --install" >&2
    exit 1
}

## What is installed, and where.
app_id=org.vext.BystroeChtenie
for f in bin/bystroe-chtenie libexec/bystroe-chtenie/PVext; do
    check "$f is an executable" test -x "$prefix/$f"
done
check "the installed content differs from content/" \
    diff -r --exclude=.gitattributes --exclude=LICENSE-emoji.txt "$source/content" "$prefix/share/bystroe-chtenie/content"
# The notices with the other documents, where the package tools look for them.
for f in copyright LICENSE-emoji.txt; do
    check "share/doc/bystroe-chtenie/$f is not installed" test -f "$prefix/share/doc/bystroe-chtenie/$f"
done
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $said"
check "appstreamcli validate" appstreamcli validate --no-net --no-color "$metainfo" >/dev/null
for line in 'Name=Быстрое чтение' 'Exec=bystroe-chtenie' 'Icon=bystroe-chtenie' \
    'Categories=Education;Game;KidsGame;'; do
    check "the menu entry has no line $line" grep -qxF "$line" "$desktop"
done
report_desktop=$prefix/share/applications/$app_id.Report.desktop
said=$(desktop-file-validate "$report_desktop" 2>&1) || fail "desktop-file-validate (report): $said"
for line in 'Name=Успехи' 'Exec=bystroe-chtenie --report' 'Icon=bystroe-chtenie'; do
    check "the report's menu entry has no line $line" grep -qxF "$line" "$report_desktop"
done
words_desktop=$prefix/share/applications/$app_id.Words.desktop
said=$(desktop-file-validate "$words_desktop" 2>&1) || fail "desktop-file-validate (words): $said"
for line in 'Name=Быстрое чтение — для взрослых' 'Exec=bystroe-chtenie --words' 'Icon=bystroe-chtenie'; do
    check "the words' menu entry has no line $line" grep -qxF "$line" "$words_desktop"
done
check "the AppStream data names no launchable $app_id.desktop" \
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
# The AppStream screenshots, named once they are published (VEXT_SCREENSHOTS_URL), are of docs/.
for shot in $(grep -o 'screenshot-[a-z-]*\.png' "$source/packaging/linux/metainfo-screenshots.xml.in"); do
    check "the screenshot $shot is not in docs/" test -f "$source/docs/$shot"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/bystroe-chtenie.png
    # Square, of its size, with a transparent corner (the medallion is round).
    check "icon $size" test "$(identify -format '%m %wx%h %[fx:p{0,0}.a]' "$icon" 2>&1)" = "PNG ${size}x$size 0"
done
for page in man/man6/bystroe-chtenie.6.gz man/ru/man6/bystroe-chtenie.6.gz; do
    check "the man page $page does not render cleanly" \
        test -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/$page" 2>&1 >/dev/null)"
done

## Relocatable: a DESTDIR tree and a moved tree run from where they are.
DESTDIR=$work/dest cmake --install "$build" --prefix /usr/local >/dev/null
mv "$work/dest/usr/local" "$work/moved"
mkdir "$work/home-moved"
check "the moved tree does not fill a game folder" \
    test "$(HOME=$work/home-moved "$work/moved/bin/bystroe-chtenie" --folder 2>&1)" = "$work/home-moved/.local/share/bystroe-chtenie"
check "the moved tree's game folder differs from the content" \
    diff -r "$prefix/share/bystroe-chtenie/content" "$work/home-moved/.local/share/bystroe-chtenie" -x .pack-checksums

## The game folder.
launcher=$prefix/bin/bystroe-chtenie
pack=$prefix/share/bystroe-chtenie/content
n=0
new_home() { # a fresh home; sets home and folder
    n=$((n + 1))
    home=$work/home$n
    mkdir -p "$home"
    folder=$home/.local/share/bystroe-chtenie
}
prepare() { # runs the launcher in the fresh home, printing the folder; extra arguments: VAR=value
    env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "$@" "$launcher" --folder
}
same() { cmp -s "$1" "$2"; }

# The first start fills the folder from the pack; XDG_DATA_HOME moves it, unless it is relative.
new_home
check "first start: folder path" test "$(prepare)" = "$folder"
check "first start: the folder differs from the pack" diff -r -x .pack-checksums "$pack" "$folder"
check "first start: the checksums do not match" bash -c "cd '$folder' && sha256sum -c --quiet .pack-checksums"
new_home
check "XDG_DATA_HOME is not followed" test "$(prepare XDG_DATA_HOME="$home/data")" = "$home/data/bystroe-chtenie"
check "XDG_DATA_HOME: not filled" test -f "$home/data/bystroe-chtenie/Word116.str"
check "a relative XDG_DATA_HOME is not ignored" test "$(cd "$home" && prepare XDG_DATA_HOME=data)" = "$folder"

# Later starts: the players' progress and a teacher's words and pictures stay; what is missing comes back.
new_home
prepare >/dev/null
printf '23\r\n10\r\n' >"$folder/Ki.txt"
printf '5\r\n8\r\n' >"$folder/Tu.txt"
printf 'история\r\n' >"$folder/Ki-history.csv"
printf 'teacher\r\n' >>"$folder/Word116.str"
printf 'own picture' >"$folder/subjects/мурка.bmp"
cp "$pack/pz200.bmp" "$folder/subjects/кот.bmp" # a word's picture replaced
rm "$folder/subjects/дом.bmp" "$folder/Sounds/Boing.wav"
cp -r "$folder" "$work/before"
prepare >/dev/null
for f in Ki.txt Tu.txt Ki-history.csv Word116.str subjects/мурка.bmp subjects/кот.bmp; do
    check "second start changed $f" same "$work/before/$f" "$folder/$f"
done
for f in subjects/дом.bmp Sounds/Boing.wav; do
    check "second start did not bring back $f" same "$pack/$f" "$folder/$f"
done

# A newer pack: files the user never changed are refreshed, new ones come, changed ones stay.
cp -r "$prefix" "$work/newer"
newer_pack=$work/newer/share/bystroe-chtenie/content
cp "$pack/subjects/кит.bmp" "$newer_pack/pz200.bmp"           # a new cover
cp "$pack/subjects/лев.bmp" "$newer_pack/subjects/кот.bmp"    # a word's new picture (the user has their own)
printf 'новый список\r\n' >"$newer_pack/Word116.str"          # a new word list (the teacher changed theirs)
cp "$pack/subjects/кит.bmp" "$newer_pack/subjects/новое.bmp" # a new word
launcher=$work/newer/bin/bystroe-chtenie
prepare >/dev/null
check "newer pack: an unchanged file is not refreshed" same "$newer_pack/pz200.bmp" "$folder/pz200.bmp"
check "newer pack: a new file does not come" same "$newer_pack/subjects/новое.bmp" "$folder/subjects/новое.bmp"
for f in Ki.txt Tu.txt Word116.str subjects/мурка.bmp subjects/кот.bmp; do
    check "newer pack: the user's $f is lost" same "$work/before/$f" "$folder/$f"
done
check "newer pack: the checksums do not match" bash -c "cd '$folder' && sha256sum -c --quiet .pack-checksums"
cp -r "$folder" "$work/after-newer"
prepare >/dev/null
check "newer pack: a second start changes something" diff -r "$work/after-newer" "$folder"
launcher=$prefix/bin/bystroe-chtenie

## The options: --help with the launcher's own --folder, --version at once, an unknown one refused.
new_home
said=$(env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" LANG=C.UTF-8 "$launcher" --help)
check "--help: status $?" test $? -eq 0
check "--help does not name every option: $said" \
    bash -c '[[ $1 == *--report*--words*--help*--version*--folder* ]]' _ "$said"
said=$(env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "$launcher" --version)
check "--version said «$said»" bash -c '[[ $1 == "Быстрое чтение "[0-9]* ]]' _ "$said"
check "--version prepared a game folder" test ! -e "$folder"
said=$(env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" LANG=ru_RU.UTF-8 "$launcher" --raport 2>&1)
check "an unknown option: status" test $? -eq 2
check "an unknown option: said «$said»" grep -qF "bystroe-chtenie: неизвестный параметр «--raport»" <<<"$said"
said=$(env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" LANG=ru_RU.UTF-8 "$launcher" --words 2>&1)
check "--words without a desktop: status" test $? -eq 2
check "--words without a desktop: said «$said»" grep -qF "bystroe-chtenie: для --words нужен рабочий стол" <<<"$said"

## «Успехи»: the launcher hands --report to the game, which writes the reports in the user's game
## folder and gives the girl's to the desktop's opener (a stand-in here), without starting the game.
new_home
opener_bin=$work/opener-bin
mkdir -p "$opener_bin" "$home/runtime"
chmod 700 "$home/runtime"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$work" >"$opener_bin/xdg-open"
chmod +x "$opener_bin/xdg-open"
(cd / && env -u XDG_DATA_HOME HOME="$home" PATH="$opener_bin:$PATH" XDG_RUNTIME_DIR="$home/runtime" \
    QT_QPA_PLATFORM=xcb timeout 60 xvfb-run -a "$launcher" --report) || fail "bystroe-chtenie --report: status $?"
deadline=$((SECONDS + 10)) # the browser is handed the page at once; a busy machine may take seconds
while [ ! -s "$work/opened" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
check "--report: no reports in the game folder" test -s "$folder/Ki-report.html" -a -s "$folder/Tu-report.html"
check "--report: the opener was not given the girl's report" \
    test "$(cat "$work/opened" 2>/dev/null)" = "file://$folder/Ki-report.html"

## Faults: one message naming the folder, nothing of the user's lost, completed on the next start.
fake_bin=$work/fake-bin
mkdir -p "$fake_bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/zenity-said"\n' "$work" >"$fake_bin/zenity"
chmod +x "$fake_bin/zenity"
one_line_naming() { # one_line_naming TEXT FOLDER
    [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ] && [[ $1 == *"«$2»"* ]]
}

# The folder cannot be created (a file is in the way); started from the menu, a box says so too.
new_home
mkdir -p "$home/.local"
printf 'not a folder' >"$home/.local/share"
said=$(env -u XDG_DATA_HOME -u WAYLAND_DISPLAY HOME="$home" DISPLAY=:99 PATH="$fake_bin:$PATH" "$launcher" 2>&1)
check "cannot create: exit status" test $? -eq 1
check "cannot create: not one line naming the folder: $said" one_line_naming "$said" "$folder"
check "cannot create: no box" grep -qF "«$folder»" "$work/zenity-said"
check "cannot create: the file in the way changed" test "$(cat "$home/.local/share")" = "not a folder"
# The box wraps its text within the smallest screen (1024 px wide), never on one long line.
check "the box is told not to wrap" bash -c "! grep -qx -- --no-wrap '$work/zenity-said'"
width=$(sed -n 's/^--width=//p' "$work/zenity-said")
check "the box's width «$width» does not fit 1024 px" test "${width:-9999}" -le 900

# A file where the game folder has its pictures' folder: said as such, in Russian, and kept.
new_home
prepare >/dev/null
rm -r "$folder/subjects"
printf 'a file' >"$folder/subjects"
said=$(prepare 2>&1)
check "subjects a file: exit status" test $? -eq 1
check "subjects a file: not one line naming the folder: $said" one_line_naming "$said" "$folder"
check "subjects a file: not said as such: $said" grep -qF "вместо папки «subjects» лежит файл" <<<"$said"
check "subjects a file: a reason in English or advice that misleads: $said" \
    bash -c '! grep -qE "File exists|Освободите место" <<<"$1"' _ "$said"
check "subjects a file: the file changed" test "$(cat "$folder/subjects")" = "a file"

# The disk fills while copying (a file size limit stands in for it): the user's files stay, no
# half-written file is left (what was copied is not put in place), and the next start completes the
# folder.
new_home
mkdir -p "$folder"
printf '7\r\n4\r\n' >"$folder/Ki.txt"
said=$(ulimit -f 40 && prepare 2>&1)
check "disk full: exit status" test $? -eq 1
check "disk full: not one line naming the folder: $said" one_line_naming "$said" "$folder"
check "disk full: Ki.txt changed" test "$(cat "$folder/Ki.txt")" = $'7\r\n4\r'
check "disk full: something besides Ki.txt was left in the folder" \
    test "$(cd "$folder" && find . -mindepth 1)" = ./Ki.txt
prepare >/dev/null
check "disk full, next start: the folder is not completed" diff -r -x .pack-checksums -x Ki.txt "$pack" "$folder"
check "disk full, next start: Ki.txt changed" test "$(cat "$folder/Ki.txt")" = $'7\r\n4\r'

# The folder is there but read-only to its user (root can write anywhere: the launcher runs as nobody).
new_home
prepare >/dev/null
printf '3\r\n6\r\n' >"$folder/Ki.txt"
rm "$folder/pz200.bmp"
chmod -R a+rX "$work"
chmod -R a-w "$home"
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_user=()
fi
said=$("${as_user[@]}" env -u XDG_DATA_HOME HOME="$home" "$launcher" --folder 2>&1)
check "read-only: exit status" test $? -eq 1
check "read-only: not one line naming the folder: $said" one_line_naming "$said" "$folder"
check "read-only: Ki.txt changed" test "$(cat "$folder/Ki.txt")" = $'3\r\n6\r'
chmod -R u+w "$home"
prepare >/dev/null
check "read-only, once writable: not completed" same "$pack/pz200.bmp" "$folder/pz200.bmp"

## ./play without a display stops at once, with one line, before building anything.
mkdir "$work/checkout"
cp "$source/play" "$work/checkout/"
said=$(cd "$work/checkout" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 ./play 2>&1)
check "./play without a display: exit status" test $? -eq 1
check "./play without a display: not one line about the desktop: $said" \
    bash -c '[ "$(printf "%s\n" "$1" | wc -l)" -eq 1 ] && [[ $1 == *DISPLAY* ]]' _ "$said"
check "./play without a display built something" test "$(ls "$work/checkout")" = play

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install tree: all checks passed"
