#!/usr/bin/env bash
# The cross-built test programs (tests/*/*.exe of the Windows build) under Wine, each run whole, on a
# private Xvfb: the window's own test opens the real window and reads it back.
# Wine's own service processes outlive the first program started and keep its output open, which
# would leave a reader waiting for ever: they are started first, apart, and each program writes
# into a file. Usage: unit_tests.sh WINDOWS_BUILD_FOLDER
win=$1
. "$(dirname "$0")/lib.sh"
set +e
start_x
wine cmd /c exit >/dev/null 2>&1 </dev/null
log="$work/log"
status=0
found=0
for exe in "$win"/tests/*/*.exe; do
    [ -f "$exe" ] || continue
    found=1
    if timeout 600 wine "$exe" >"$log" 2>&1 </dev/null; then
        echo "ok: $(basename "$exe"): $(grep -a 'PASSED' "$log" | tr -d '\r')"
    else
        echo "FAIL: $(basename "$exe")"
        tr -d '\r' <"$log"
        status=1
    fi
done
[ $found = 1 ] || { echo "FAIL: no test programs in $win/tests"; exit 1; }
exit $status
