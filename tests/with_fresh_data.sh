#!/bin/sh
# Runs a test binary with a data folder of its own, removed afterwards.
# --xvfb: run it inside a private X server (for tests that open a real window).
set -u
xvfb=0
if [ "${1:-}" = "--xvfb" ]; then xvfb=1; shift; fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/hexmarch-test.XXXXXX") || exit 1
HEXMARCH_DATA_DIR="$dir"
export HEXMARCH_DATA_DIR
if [ "$xvfb" = 1 ]; then
  xvfb-run -a -s "-screen 0 1280x720x24" "$@"
else
  "$@"
fi
rc=$?
rm -rf "$dir"
exit $rc
