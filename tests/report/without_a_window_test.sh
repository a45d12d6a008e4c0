#!/usr/bin/env bash
# What PVext does without its window: the reports made in a session with no display at all (a
# terminal, a cron job, a remote shell), the help and the version, and an unknown option refused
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
[[ $said == *"«Ki-report.html»: отчёт не записан (это папка, а не файл)"* ]] || fail "a report not written: «$said»"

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
