#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the fuzz targets for a bounded time, then the whole
# test suite: once in Release and once under AddressSanitizer + UndefinedBehaviorSanitizer.
# It never opens the game for a person. Each phase prints its duration as it ends; CTest's summary line
# is the last thing it prints.
#   HEXMARCH_FUZZ_SECONDS  how long each fuzz target runs (default 15; the targets run side by side)
#   HEXMARCH_JOBS          parallel jobs (default: one per core, fewer when memory is short)
set -euo pipefail
cd "$(dirname "$0")"

started=$SECONDS
phase_name=""
phase_started=0
timings=()
begin() {
  phase_name=$1
  phase_started=$SECONDS
  echo "== $phase_name"
}
end() {
  local took=$((SECONDS - phase_started))
  timings+=("$phase_name $took s")
  echo "== $phase_name: $took s"
}

# The three build trees take about 5 GB. A full disk shows up later as a compiler crash deep in the
# build log, so say it plainly before starting.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt 6000000 ]; then
  echo "warning: only $((free_kb / 1024)) MB free on this disk; the builds need about 5 GB" >&2
fi

begin "set-up"
scripts/setup.sh --with-fuzz
end

# One compile job per core, but no more than one per 1.2 GB of free memory: the heaviest files of the
# sanitizer tree take about that much.
mem_jobs=$(awk '/MemAvailable/ { print int($2 / 1200000) }' /proc/meminfo)
jobs=${HEXMARCH_JOBS:-$(nproc)}
if [ -z "${HEXMARCH_JOBS:-}" ] && [ "$mem_jobs" -lt "$jobs" ]; then jobs=$((mem_jobs > 2 ? mem_jobs : 2)); fi
fuzz_seconds=${HEXMARCH_FUZZ_SECONDS:-15}

begin "release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
end

begin "fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_targets
end

begin "fuzz run (${fuzz_seconds} s each, side by side)"
scripts/run_fuzz.sh build/fuzz "$fuzz_seconds" "$jobs"
end

begin "asan build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
end

begin "tests (release)"
ctest --preset release -j "$jobs"
end

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
begin "tests (asan)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
rc=0
ctest --preset asan -j "$jobs" 2>&1 | tee "$log" || rc=$?
end

total=$((SECONDS - started))
joined=$(printf '%s; ' "${timings[@]}")
echo "== total: $((total / 60)) min $((total % 60)) s (${joined%; })"
# CTest's summary line, repeated so that it stays the last line.
summary=$(grep -E "^[0-9]+% tests passed" "$log" | tail -n 1 || true)
echo "${summary:-ctest did not finish (exit $rc)}"
exit "$rc"
