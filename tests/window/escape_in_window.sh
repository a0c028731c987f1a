#!/usr/bin/env bash
# In a real window under Xvfb: the window opens, one Escape leaves the clock running, two
# Escapes in quick succession end it with exit code 0.
# Usage: escape_in_window.sh TERVALIN   (run under xvfb-run; needs xdotool)
set -u
bin=$1
. "$(dirname "$0")/window_lib.sh"
dir=$(mktemp -d)
cd "$dir" || exit 1
"$bin" & pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$dir"' EXIT
win=$(wait_window "$pid")
[ -n "$win" ] || { echo "FAIL: no window appeared"; exit 1; }
focus_window "$win"
xdotool mousemove --window "$win" 100 100
xdotool key --window "$win" Escape
sleep 1.5
kill -0 "$pid" 2>/dev/null || { echo "FAIL: one Escape ended the program"; exit 1; }
xdotool key --window "$win" --delay 50 Escape Escape
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: two Escapes did not end the program"; exit 1; fi
wait "$pid"
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code"; exit 1; }
echo "window opened; one Escape kept it running; two ended it with code 0"
