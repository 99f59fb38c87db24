#!/bin/sh
# The battle reached through the normal start (loading screen, start menu, battle) in a real window
# stays within its resident memory budget. Prints the figure either way.
#   battle_memory.sh HEXMARCH BUDGET_MB
set -u
exe=$1
budget=$2
out=$("$exe" --after-start SampleScene --frames 300 2>&1)
rc=$?
line=$(printf '%s\n' "$out" | grep "quit after" | tail -n 1)
if [ "$rc" -ne 0 ] || [ -z "$line" ]; then
  printf '%s\n' "$out" | tail -n 40
  echo "the game did not run through (exit $rc)"
  exit 1
fi
printf '%s\n' "$out" | grep -E "renderer|graphics device" || true
echo "$line"
case "$line" in
  *" in SampleScene;"*) ;;
  *) echo "the battle was not reached"; exit 1 ;;
esac
mb=$(printf '%s\n' "$line" | sed -n 's/.*peak resident memory \([0-9][0-9]*\) MB.*/\1/p')
if [ -z "$mb" ] || [ "$mb" -ge "$budget" ]; then
  echo "battle: peak resident memory ${mb:-unknown} MB, budget $budget MB"
  exit 1
fi
echo "battle: peak resident memory $mb MB, budget $budget MB"
