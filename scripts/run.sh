#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G "Unix Makefiles" >/dev/null
cmake --build build -j"$(nproc)" --target sumwick
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Start the program under a virtual one instead:" >&2
  echo "  xvfb-run -a build/window/sumwick" >&2
  exit 1
fi
exec build/window/sumwick "$@"
