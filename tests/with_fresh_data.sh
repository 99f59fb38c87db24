#!/bin/sh
# Runs a test binary with a data folder of its own (removed afterwards), the packed content, a silent
# audio driver and the screenshot folder.
#   --content DIR      HEXMARCH_CONTENT_DIR (the folder that holds AB/)
#   --screenshots DIR  HEXMARCH_SCREENSHOT_DIR
#   --xvfb             run inside a private X server (tests that open a real window)
set -u
xvfb=0
while [ $# -gt 0 ]; do
  case "$1" in
    --content) HEXMARCH_CONTENT_DIR="$2"; export HEXMARCH_CONTENT_DIR; shift 2 ;;
    --screenshots) HEXMARCH_SCREENSHOT_DIR="$2"; export HEXMARCH_SCREENSHOT_DIR; mkdir -p "$2"; shift 2 ;;
    --xvfb) xvfb=1; shift ;;
    *) break ;;
  esac
done
SDL_AUDIODRIVER=dummy
export SDL_AUDIODRIVER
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
