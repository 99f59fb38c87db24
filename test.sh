#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the fuzz targets for a bounded time, then the whole
# test suite: once in Release and once under AddressSanitizer + UndefinedBehaviorSanitizer.
# It never opens the game for a person; CTest's summary line is the last thing it prints.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --with-fuzz

jobs=$(nproc)
fuzz_seconds=${HEXMARCH_FUZZ_SECONDS:-15}

echo "== release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

echo "== fuzz targets (${fuzz_seconds}s each)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
scripts/run_fuzz.sh build/fuzz "$fuzz_seconds"

echo "== asan build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

echo "== tests (release)"
ctest --preset release -j "$jobs"

echo "== tests (asan)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset asan -j "$jobs"
