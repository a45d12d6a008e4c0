#!/usr/bin/env bash
# Builds the unit tests (every test folder but the end-to-end, install, report and Windows ones) and
# the tools with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them: any
# report (a memory fault, undefined behaviour, a leak not listed in tools/lsan-suppressions.txt)
# fails a test and so the script. ./test runs them here only; the tests that run the programs whole
# are left to the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
# Line tables only (-g1): enough for the sanitizers' reports to name file and line, at a quarter
# less compile time than full debug information.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVEXT_SANITIZE=ON -DVEXT_WERROR=ON \
    -DVEXT_TESTS=unit >/dev/null
cmake --build "$build" -j "$(nproc)"

export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
# A failed test runs once more: LeakSanitizer's own tracer now and then crashes at a test's exit on a
# busy machine ("Tracer caught signal 11 … LeakSanitizer has encountered a fatal error") after the
# test passed; a real report comes back on the second run too.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 --repeat until-pass:2
