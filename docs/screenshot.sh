#!/usr/bin/env bash
# Takes docs/main-window.png: the program's window on a virtual display,
# two seconds after start (the clock has ticked). With a font resolution in
# dpi (the desktop's larger text, as Xft.dpi), takes
# docs/main-window-<dpi>dpi.png instead. Needs xvfb-run, xdotool, xprop and
# ImageMagick's import.
# Usage: docs/screenshot.sh [path to the built sumwick [dpi]]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/window/sumwick}
dpi=${2:-}
if [ -z "${DISPLAY:-}" ]; then
  # -noreset: the display keeps its resources between clients.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program" "$dpi"
fi
out=docs/main-window.png
if [ -n "$dpi" ]; then
  out=docs/main-window-${dpi}dpi.png
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"$'\n'
fi
"$program" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
sleep 2.5
id=$(xdotool search --sync --onlyvisible --class sumwick | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "$out: ${WIDTH}x${HEIGHT}"
