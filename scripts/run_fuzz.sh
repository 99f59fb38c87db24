#!/usr/bin/env bash
# Runs every fuzz target found in a fuzz build for a bounded time, side by side (each target is one
# process on one core), starting from the seed corpus committed under tests/fuzz/corpus/<target>/
# (copied, so the seeds stay untouched). Prints one line per target; on a failure, that target's log.
#   run_fuzz.sh BUILD_DIR SECONDS [PARALLEL]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
parallel=${3:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=()
for t in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$t" ] && [ -f "$t" ] && targets+=("$t")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/hexmarch-fuzz.XXXXXX")
# A failing input is kept here (the rest of the work folder goes).
artifacts=$build/fuzz-artifacts
trap 'rm -rf "$work"' EXIT

run_one() {
  local t=$1 name
  name=$(basename "$t")
  mkdir -p "$work/$name" "$work/data-$name" "$artifacts"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then cp -r "$root/tests/fuzz/corpus/$name/." "$work/$name/"; fi
  (cd "$work/data-$name" && HEXMARCH_DATA_DIR="$work/data-$name" "$t" -max_total_time="$seconds" \
     -print_final_stats=0 -close_fd_mask=3 -artifact_prefix="$artifacts/$name-" "$work/$name" \
     >"$work/$name.log" 2>&1)
}

pids=()
names=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_one "$t" &
  pids+=($!)
  names+=("$(basename "$t")")
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    done_line=$(grep -E "Done [0-9]+ runs" "$work/$name.log" | tail -n 1 || true)
    echo "-- $name: ${done_line:-finished}"
  else
    echo "-- $name: FAILED (the input that failed is in $artifacts)"
    tail -n 60 "$work/$name.log"
    failed=$((failed + 1))
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "$failed fuzz target(s) failed"
  exit 1
fi
