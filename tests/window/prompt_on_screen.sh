#!/usr/bin/env bash
# In a real window under Xvfb, while the program waits for a key:
#  1. every prompt over the map (opened with C, P, Down, S, U, and the prompt again after an
#     invalid command) is on the screen: a screenshot of the window taken while it waits
#     shows the prompt's line exactly as a headless snapshot of the same prompt does;
#  2. closing the window from a prompt or from the text screen ends the program in order
#     (exit code 0); Ctrl-C (the interrupt signal) in a prompt ends it with 255; the text
#     screen's cursor blinks while it waits;
#  3. the start opens one window only (the X server sees one top-level window made).
# Usage: prompt_on_screen.sh TERVALIN SCREEN_CHECK CLOSE_WINDOW   (under xvfb-run; needs
# xdotool, xwd and xev)
set -u
bin=$1
screen_check=$2
close_window=$3
. "$(dirname "$0")/window_lib.sh"
dir=$(mktemp -d)
cd "$dir" || exit 1
xev_pid=""
trap '[ -n "$xev_pid" ] && kill $xev_pid 2>/dev/null; rm -rf "$dir"' EXIT
fail=0

# Starts the clock in a window on a plain screen; sets pid and win.
start() {
  "$bin" --scale=1 NOMAP BLANK NONE & pid=$!
  win=$(wait_window "$pid")
  [ -n "$win" ] || { echo "FAIL: no window"; kill "$pid"; return 1; }
  focus_window "$win"
  xdotool mousemove --window "$win" 320 400
  sleep 0.5
}

# name | keys for xdotool (";"-separated commands) | the same as --input lines ("|"-separated)
cases=(
  "C|key c;type GRID|at 5 key c|at 10 keys GRID"
  "P|key p;type GRID|at 5 key p|at 10 keys GRID"
  "Down|key Down;type GRID|at 5 key Down|at 10 keys GRID"
  "S|key s;type 2|at 5 key s|at 10 keys 2"
  "U|key u;type 5|at 5 key u|at 10 keys 5"
  "invalid command|key c;type XYZZY;key Return|at 5 key c|at 10 keys XYZZY|at 14 key Enter"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name keys script <<<"$c"
  # The reference: the same keys headless, a snapshot while the prompt waits.
  # The pointer where the window's is, so that the toolbar is over the band there too.
  { echo "at 2 mouse 320 400"; printf '%s\n' "$script" | tr '|' '\n'; } >ref.txt
  printf 'at 40 snapshot ref.png\nat 42 close\n' >>ref.txt
  rm -f ref.png
  "$bin" --headless --input=ref.txt NOMAP BLANK NONE >/dev/null
  [ -f ref.png ] || { echo "FAIL: $name: no headless snapshot"; fail=1; continue; }

  start || { fail=1; continue; }
  IFS=';' read -ra steps <<<"$keys"
  for s in "${steps[@]}"; do
    # shellcheck disable=SC2086  # a step is an xdotool command and its word
    xdotool ${s%% *} --window "$win" --delay 60 "${s#* }"
    sleep 0.4
  done
  sleep 1
  xwd -silent -id "$win" >shot.xwd
  result=$("$screen_check" shot.xwd ref.png 0 0 639 29 "shot-$name.png")
  case "$result" in
    "differ=0 prompt="[1-9]*) ;;
    *) echo "FAIL: $name: the prompt line on the screen is not the prompt ($result)"; fail=1 ;;
  esac
  # Closing the window while the prompt waits ends the program in order.
  "$close_window" "$win"
  wait_exit "$pid"
  [ "$code" = 0 ] || { echo "FAIL: $name: closing the window in the prompt gave $code"; fail=1; }
done

# A window made larger while the prompt waits is drawn again at its new size, prompt and all.
start && {
  xdotool key --window "$win" c; sleep 0.5
  xdotool windowsize "$win" 1280 960; sleep 1
  xwd -silent -id "$win" >big.xwd
  # Only the prompt's colour counts here: the picture is twice the reference's size.
  result=$("$screen_check" big.xwd ref.png 0 0 639 59)
  case "$result" in
    *" prompt="[1-9][0-9][0-9]*) ;;
    *) echo "FAIL: the prompt is not on the resized window ($result)"; fail=1 ;;
  esac
  "$close_window" "$win"
  wait_exit "$pid"
}

# The text screen's line input: the window is kept drawn while it waits (its cursor
# blinks), and closing the window there ends in order too.
start && {
  xdotool key --window "$win" c; sleep 0.5
  xdotool type --window "$win" --delay 60 "?"; sleep 0.3
  xdotool key --window "$win" Return; sleep 1
  looks=$(for _ in 1 2 3 4 5 6; do xwd -silent -id "$win" | cksum; sleep 0.12; done | sort -u | wc -l)
  [ "$looks" -ge 2 ] || { echo "FAIL: the text screen's cursor does not blink"; fail=1; }
  "$close_window" "$win"
  wait_exit "$pid"
  [ "$code" = 0 ] || { echo "FAIL: closing the window on the text screen gave $code"; fail=1; }
}

# Ctrl-C while a prompt waits: the break, at once.
start && {
  xdotool key --window "$win" c; sleep 1
  kill -INT "$pid"
  wait_exit "$pid"
  [ "$code" = 255 ] || { echo "FAIL: Ctrl-C in a prompt gave $code"; fail=1; }
}

# One window: the X server sees the program make one top-level window, and never destroy
# one while it runs.
xev -root -event substructure >xev.txt 2>&1 & xev_pid=$!
sleep 0.5
start && {
  sleep 1
  made=$(grep -c '^CreateNotify' xev.txt)
  gone=$(grep -c '^DestroyNotify' xev.txt)
  [ "$made" = 1 ] && [ "$gone" = 0 ] ||
    { echo "FAIL: the start made $made windows and destroyed $gone"; fail=1; }
  "$close_window" "$win"
  wait_exit "$pid"
}

[ $fail -eq 0 ] && echo "every prompt was on the screen; closing and Ctrl-C ended the program; one window"
exit $fail
