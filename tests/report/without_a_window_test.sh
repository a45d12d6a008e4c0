#!/usr/bin/env bash
# What PVext does without its window: the reports made in a session with no display at all (a
# terminal, a cron job, a remote shell), also from a read-only game folder, the help and the version, and an unknown option refused
# before anything starts or is touched, with a display or without.
#   without_a_window_test.sh PVEXT WRITE_FIXTURE_HISTORY
set -uo pipefail
pvext=$(readlink -f -- "$1")
write_fixture=$(readlink -f -- "$2")
. "$(dirname "$0")/../support/checks.sh"

## --report with no display: both pages written, their paths said, no Qt platform started.
folder=$work/game
mkdir -p "$folder"
"$write_fixture" "$folder" || fail "the fixture history was not written"
said=$(cd "$folder" && env -i HOME="$work" PATH=/usr/bin:/bin timeout 20 "$pvext" --report 2>"$work/stderr")
status=$?
[ $status = 0 ] || fail "--report without a display: status $status ($(cat "$work/stderr"))"
[ "$said" = "$folder/Ki-report.html"$'\n'"$folder/Tu-report.html" ] || fail "--report said «$said»"
[ ! -s "$work/stderr" ] || fail "--report printed on stderr: $(cat "$work/stderr")"
grep -qF 'раунд' "$folder/Ki-report.html" || fail "the girl's report is not made of her history"
grep -qF 'Пока здесь пусто' "$folder/Tu-report.html" || fail "the boy's report is not the empty page"

## A report that cannot be written is said on stderr, with status 1.
mkdir -p "$work/blocked"
mkdir "$work/blocked/Ki-report.html"
said=$(cd "$work/blocked" && env -i HOME="$work" PATH=/usr/bin:/bin timeout 20 "$pvext" --report 2>&1)
status=$?
[ $status = 1 ] || fail "a report not written: status $status"
[[ $said == *"Отчёт девочки (Ki) не записан (это папка, а не файл)."* ]] || fail "a report not written: «$said»"

## A game folder the user may not write to: the pages go into the game's own folder in the user's
## cache folder, the terminal says so, and the game folder is left as it was. Root writes anywhere:
## then the program runs as nobody.
readonly_game=$work/read-only/game
mkdir -p "$readonly_game" "$work/read-only/cache"
"$write_fixture" "$readonly_game" || fail "the fixture history was not written"
chmod a+x "$work"
chmod -R a+rX "$work/read-only"
chmod a+w "$work/read-only/cache"
chmod a-w "$readonly_game"
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    as_user=()
fi
said=$(cd "$readonly_game" && "${as_user[@]}" env -i HOME="$work/read-only" XDG_CACHE_HOME="$work/read-only/cache" \
    PATH=/usr/bin:/bin timeout 20 "$pvext" --report 2>"$work/stderr")
status=$?
[ $status = 0 ] || fail "--report in a read-only folder: status $status ($(cat "$work/stderr"))"
pages=$(find "$work/read-only/cache/bystroe-chtenie/Успехи" -mindepth 1 -maxdepth 1 -type d)
[ "$(printf '%s\n' "$pages" | wc -l)" = 1 ] || fail "read-only: not one folder of pages: «$pages»"
[ "$said" = "Папка игры закрыта для записи, поэтому отчёт записан в «$pages»."$'\n'"$pages/Ki-report.html"$'\n'"$pages/Tu-report.html" ] ||
    fail "read-only: --report said «$said»"
grep -qF 'раунд' "$pages/Ki-report.html" || fail "read-only: the girl's report is not made of her history"
[ "$(ls -A "$readonly_game")" = Ki-history.csv ] || fail "read-only: the game folder changed: $(ls -A "$readonly_game")"
chmod u+w "$readonly_game"

## --help by the system's language, --version; no window needed for either.
help_ru=$(env -i PATH=/usr/bin:/bin LANG=ru_RU.UTF-8 timeout 10 "$pvext" --help)
[ $? = 0 ] && [[ $help_ru == *"Использование:"*"--report"*"--version"* ]] || fail "--help in Russian: «$help_ru»"
help_en=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 timeout 10 "$pvext" -h)
[ $? = 0 ] && [[ $help_en == *"Usage:"*"--report"*"--version"* ]] || fail "--help in English: «$help_en»"
version=$(env -i PATH=/usr/bin:/bin timeout 10 "$pvext" --version)
[ $? = 0 ] && [[ $version == "Быстрое чтение "[0-9]* ]] || fail "--version said «$version»"

## An unknown option, even with a display: said on stderr, status 2, nothing started or written.
mkdir -p "$work/typo"
printf '5\r\n4\r\n' >"$work/typo/Ki.txt"
for option in --raport --Report report; do
    said=$(cd "$work/typo" && LANG=ru_RU.UTF-8 XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb \
        timeout 20 xvfb-run -a "$pvext" "$option" 2>&1)
    status=$?
    [ $status = 2 ] || fail "$option: status $status, not 2"
    [[ $said == *"неизвестный параметр «$option»"* ]] || fail "$option: said «$said»"
done
[ "$(ls -A "$work/typo")" = Ki.txt ] || fail "an unknown option made files: $(ls -A "$work/typo")"

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "without a window: all checks passed"
