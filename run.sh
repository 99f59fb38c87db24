#!/usr/bin/env bash
# Installs what is missing, builds the game and its archives in Release, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hexmarch_all
exec ./build/release/hexmarch "$@"
