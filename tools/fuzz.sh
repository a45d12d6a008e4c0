#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/: clang, libFuzzer, ASan, UBSan) in build-fuzz/ and runs each for
# SECONDS (default 25), at most VEXT_FUZZ_JOBS at once (default: the number of cores). Each starts
# from the committed seeds and what earlier runs found in build-fuzz/corpus/. Any finding (a crash, a
# sanitizer report, a broken property, a leak, a hang over 10 s) fails the script; the input that
# caused it is kept as build-fuzz/findings/TARGET-*. Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
jobs=${VEXT_FUZZ_JOBS:-$(nproc)}
build=build-fuzz
targets=(wordlist_fuzz progress_fuzz subject_file_fuzz bitmap_fuzz picture_fuzz class_list_fuzz recording_fuzz)

cmake -S . -B "$build" -DVEXT_FUZZ=ON -DVEXT_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

mkdir -p "$build/findings" "$build/logs"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

run() {
    local target=$1 options=()
    # Room for more than the 135 lines a word list is read up to, with long lines among them.
    [ "$target" != wordlist_fuzz ] || options+=(-max_len=16384)
    # A fixed seed (./test's regression run) makes the run the same on every machine: a finding
    # there is the tree's, not luck's. Without it each run explores anew.
    [ -z "${VEXT_FUZZ_SEED:-}" ] || options+=(-seed="$VEXT_FUZZ_SEED")
    mkdir -p "$build/corpus/$target"
    # New inputs go to the first folder; the committed seeds are only read.
    "$build/fuzz/$target" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1
}

failed=()
running=() # "pid:target" of the runs not yet waited for
wait_first() {
    wait "${running[0]%%:*}" || failed+=("${running[0]#*:}")
    running=("${running[@]:1}")
}
for target in "${targets[@]}"; do
    [ "${#running[@]}" -lt "$jobs" ] || wait_first
    run "$target" &
    running+=("$!:$target")
done
while [ "${#running[@]}" -gt 0 ]; do wait_first; done

total=0
for target in "${targets[@]}"; do
    log="$build/logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n1)
    printf '%-18s %12s runs  %7s/s  peak %s MB\n' "$target" "${runs:-?}" "${rate:-?}" "${rss:-?}"
    total=$((total + ${runs:-0}))
done
echo "fuzzing: $total runs in all, ${seconds} s per target"
for target in "${failed[@]}"; do
    echo "FINDING in $target (log: $build/logs/$target.log):" >&2
    grep -E 'ERROR|property broken|SUMMARY|Test unit written' "$build/logs/$target.log" >&2 || tail -n 30 "$build/logs/$target.log" >&2
done
[ "${#failed[@]}" -eq 0 ]
