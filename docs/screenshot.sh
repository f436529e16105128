#!/usr/bin/env bash
# Takes docs/main-window.png: the program's window on a virtual display,
# two seconds after start (the clock has ticked). Needs xvfb-run, xdotool and
# ImageMagick's import. Usage: docs/screenshot.sh [path to the built sumwick]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/window/sumwick}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program"
fi
"$program" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2.5
id=$(xdotool search --sync --onlyvisible --class sumwick | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/main-window.png
echo "docs/main-window.png: ${WIDTH}x${HEIGHT}"
