#!/usr/bin/env bash
# Runs a command on an X display of its own, set up as a desktop sets it up:
# an XSETTINGS daemon (xsettingsd) giving the font resolution, and a window
# manager that frames the windows, each when asked. The command finds the
# display in DISPLAY; a test that changes the font resolution while it runs
# writes the daemon's settings file, SUMWICK_TEST_XSETTINGS, and sends SIGHUP
# to SUMWICK_TEST_XSETTINGSD. Everything started here ends with the command.
# Ends with 77 (skipped) when a program it needs is not installed.
# Usage: on_own_display.sh [--dpi N] [--wm metacity] [--screen WxH] -- command [arguments]
set -uo pipefail
dpi="" wm="" screen=1280x1024
while (($#)); do
  case "$1" in
    --dpi) dpi=$2; shift 2 ;;
    --wm) wm=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "on_own_display.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
needed=(Xvfb xprop)
[ -n "$dpi" ] && needed+=(xsettingsd)
[ -n "$wm" ] && needed+=("$wm")
for program in "${needed[@]}"; do
  command -v "$program" >/dev/null || { echo "[  SKIPPED ] $program is not installed"; exit 77; }
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/sumwick-display-XXXXXX")
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

# Waits up to 10 s for a condition.
waitFor() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.05; done
  echo "on_own_display.sh: gave up waiting for: $*" >&2
  return 1
}

# -noreset: the display keeps its root properties between clients.
Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp -noreset 5>"$folder/display" >"$folder/xvfb.log" 2>&1 &
pids+=($!)
waitFor test -s "$folder/display" || { cat "$folder/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$folder/display")"

if [ -n "$dpi" ]; then
  # Xft/DPI is in 1024ths of a dot per inch.
  export SUMWICK_TEST_XSETTINGS="$folder/xsettings"
  echo "Xft/DPI $((dpi * 1024))" >"$SUMWICK_TEST_XSETTINGS"
  xsettingsd -c "$SUMWICK_TEST_XSETTINGS" >"$folder/xsettingsd.log" 2>&1 &
  pids+=($!)
  export SUMWICK_TEST_XSETTINGSD=$!
  waitFor grep -q "Took ownership" "$folder/xsettingsd.log" || { cat "$folder/xsettingsd.log" >&2; exit 1; }
fi

if [ -n "$wm" ]; then
  "$wm" >"$folder/wm.log" 2>&1 &
  pids+=($!)
  managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
  waitFor managed || { cat "$folder/wm.log" >&2; exit 1; }
fi

"$@"
