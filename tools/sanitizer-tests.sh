#!/usr/bin/env bash
# Builds the game's, the window's and the content's tests (and the tool they run) with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them: any report (a memory
# fault, undefined behaviour, a leak not listed in tools/lsan-suppressions.txt) fails a test and so
# the script.
# The end-to-end, install and Windows tests are left to the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVEXT_SANITIZE=ON -DVEXT_WERROR=ON \
    -DVEXT_ONLY_DIRS="game;window;content;common" >/dev/null
cmake --build "$build" -j "$(nproc)"

export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
# A failed test runs once more: LeakSanitizer's own tracer now and then crashes at a test's exit on a
# busy machine ("Tracer caught signal 11 … LeakSanitizer has encountered a fatal error") after the
# test passed; a real report comes back on the second run too.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 --repeat until-pass:2
