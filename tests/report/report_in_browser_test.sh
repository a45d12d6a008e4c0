#!/usr/bin/env bash
# «PVext --report» in a game folder holding the girl's fixture history: it writes both players'
# reports and opens the girl's (the boy has no history) through the desktop's opener, here a
# stand-in xdg-open that notes what it was given. Headless Chromium then renders each page; the
# screenshots must show the page (not blank; the girl's with its green bars), and the print must
# come out on A4. A failing run keeps the screenshots in OUT_DIR.
#   report_in_browser_test.sh PVEXT WRITE_FIXTURE_HISTORY OUT_DIR
set -uo pipefail
pvext=$(readlink -f -- "$1")
write_fixture=$(readlink -f -- "$2")
out=$3
. "$(dirname "$0")/../support/checks.sh"

folder="$work/Игра ребёнка"
mkdir -p "$folder" "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
"$write_fixture" "$folder" || fail "the fixture history was not written"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"

(cd "$folder" && PATH=$work/bin:$PATH XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    timeout 60 xvfb-run -a "$pvext" --report) || fail "PVext --report ended with status $?"
deadline=$((SECONDS + 10)) # the browser is handed the page at once; a busy machine may take seconds
while [ ! -s "$work/opened" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
opened=$(cat "$work/opened" 2>/dev/null)
[ "$(printf '%b' "${opened//%/\\x}")" = "file://$folder/Ki-report.html" ] ||
    fail "the opener was given «$opened», not the girl's report alone"
for f in Ki-report.html Tu-report.html; do [ -s "$folder/$f" ] || fail "no $f in the game folder"; done

# A fresh profile each time: a browser still closing keeps its profile locked.
browser() {
    timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
        --disable-component-update --disable-sync --no-first-run --user-data-dir="$(mktemp -d -p "$work" profile.XXXXXX)" "$@" \
        >"$work/browser.log" 2>&1
}
# Pixels within a few percent of the colour given, counted in the picture.
count_colour() {
    convert "$1" -alpha off -fuzz 6% -fill '#FF00FF' -opaque "$2" -fill black +opaque '#FF00FF' \
        -fill white -opaque '#FF00FF' -format '%[fx:round(mean*w*h)]' info:
}
for player in Ki Tu; do
    shot=$work/$player-report.png
    browser --window-size=900,1300 --screenshot="$shot" "file://$folder/$player-report.html"
    if [ ! -s "$shot" ]; then
        fail "no screenshot of the $player report"
        continue
    fi
    spread=$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the $player report looks blank (spread $spread)"
    dark=$(convert "$shot" -colorspace Gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
    [ "$dark" -gt 2000 ] || fail "the $player report has hardly any text ($dark dark pixels)"
    cp "$shot" "$out/" 2>/dev/null
done
green=$(count_colour "$work/Ki-report.png" '#2e8b57')
[ "$green" -gt 20000 ] || fail "the girl's report shows no green bars of points ($green pixels)"
bars=$(count_colour "$work/Ki-report.png" '#b9cde0')
[ "$bars" -gt 5000 ] || fail "the girl's report shows no bars of rounds ($bars pixels)"
[ "$(count_colour "$work/Tu-report.png" '#2e8b57')" -lt 100 ] || fail "the boy's empty report shows bars"

browser --no-pdf-header-footer --print-to-pdf="$work/Ki-report.pdf" "file://$folder/Ki-report.html"
pages=$(grep -a -o 'MediaBox \[0 0 59[0-9.]* 84[0-9.]*\]' "$work/Ki-report.pdf" | wc -l)
others=$(grep -a -o 'MediaBox \[[^]]*\]' "$work/Ki-report.pdf" | grep -vc 'MediaBox \[0 0 59[0-9.]* 84[0-9.]*\]')
[ "$pages" -ge 1 ] && [ "$pages" -le 3 ] && [ "$others" -eq 0 ] ||
    fail "the girl's report does not print on one to three A4 pages ($pages A4, $others others)"

# A class: «Успехи» writes the class page, its table and each child's page in класс/ and opens the
# class page, which shows each child by name, linked to their page, with a sparkline, and prints on A4.
class_folder="$work/Класс"
mkdir -p "$class_folder/класс"
printf '1\tАня\r\n2\tД'"'"'Артаньян\r\n' >"$class_folder/класс/список.tsv"
# The fixture's days moved into the last two weeks, which the sparkline shows.
sed -e 's/,Ki,/,Аня,/' -e "s/^2024-03-01/$(date -d '-3 days' +%F)/" -e "s/^2024-03-02/$(date -d '-2 days' +%F)/" \
    -e "s/^2024-03-04/$(date +%F)/" "$folder/Ki-history.csv" >"$class_folder/класс/Аня-history.csv"
: >"$work/opened"
(cd "$class_folder" && PATH=$work/bin:$PATH XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    timeout 60 xvfb-run -a "$pvext" --report) || fail "PVext --report in a class ended with status $?"
deadline=$((SECONDS + 10)) # the browser is handed the page at once; a busy machine may take seconds
while [ ! -s "$work/opened" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
opened=$(cat "$work/opened" 2>/dev/null)
[ "$(printf '%b' "${opened//%/\\x}")" = "file://$class_folder/класс/класс.html" ] ||
    fail "the opener was given «$opened», not the class page"
for f in класс.html Аня-report.html "Д'Артаньян-report.html"; do
    [ -s "$class_folder/класс/$f" ] || fail "no класс/$f"
done
grep -qF '<a href="Д&#39;Артаньян-report.html">Д&#39;Артаньян</a>' "$class_folder/класс/класс.html" ||
    fail "the class page does not link the child's page by the escaped name"
# The table for the teacher's records beside it, linked, with the child's row as a spreadsheet reads it.
grep -qF '<a href="класс.csv">класс.csv</a>' "$class_folder/класс/класс.html" || fail "the class page does not link класс.csv"
grep -qaxF "Аня;8;5;63;3;$(date +%d.%m.%Y);4;;"$'\r' "$class_folder/класс/класс.csv" ||
    fail "класс.csv has not Аня's row: $(cat -A "$class_folder/класс/класс.csv")"
browser --window-size=900,900 --screenshot="$work/class.png" "file://$class_folder/класс/класс.html"
[ -s "$work/class.png" ] && [ "$(count_colour "$work/class.png" '#1f5f99')" -gt 15 ] ||
    fail "the class page shows no sparkline"
cp "$work/class.png" "$out/" 2>/dev/null
browser --no-pdf-header-footer --print-to-pdf="$work/class.pdf" "file://$class_folder/класс/класс.html"
class_pages=$(grep -a -o 'MediaBox \[0 0 59[0-9.]* 84[0-9.]*\]' "$work/class.pdf" | wc -l)
[ "$class_pages" -ge 1 ] || fail "the class page does not print on A4"

if [ "$failures" -ne 0 ]; then
    cat "$work/browser.log" >&2
    exit 1
fi
rm -f "$out"/Ki-report.png "$out"/Tu-report.png "$out"/class.png
echo "ok: report in browser (green $green px, $pages A4 pages)"
