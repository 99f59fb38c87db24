#!/usr/bin/env bash
# Runs every fuzz target found in a fuzz build for a bounded time, starting from the seed corpus
# committed under tests/fuzz/corpus/<target>/ (copied, so the seeds stay untouched).
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then cp -r "$root/tests/fuzz/corpus/$name/." "$corpus/"; fi
  echo "-- $name"
  if ! (cd "$work" && HEXMARCH_DATA_DIR="$work/data-$name" "$t" -max_total_time="$seconds" \
        -print_final_stats=0 -close_fd_mask=3 "$corpus" >"$work/$name.log" 2>&1); then
    tail -n 60 "$work/$name.log"
    echo "fuzz target $name failed"
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "$work/$name.log" | tail -n 1 || true
done
