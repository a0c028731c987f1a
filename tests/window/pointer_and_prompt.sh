#!/usr/bin/env bash
# In a real window under Xvfb, on a plain screen (no map, no shading, no panel):
#  1. the drawn pointer follows the mouse: after moving it to (300, 200) the only marks on
#     the screen lie around that point;
#  2. in every display class (SVGA too) the pointer is where the mouse is, after a jump;
#  3. a prompt opened with "C" and closed with Enter leaves the screen exactly as it was;
#  4. with the pointer on the screen the toolbar lies over the top band (rows 1 to 49), 80
#     pixels further right on the SVGA display; the pointer is looked for below it.
# Usage: pointer_and_prompt.sh TERVALIN PNG_MARKS   (under xvfb-run; needs xdotool)
set -u
bin=$1
marks=$2
. "$(dirname "$0")/window_lib.sh"
dir=$(mktemp -d)
cd "$dir" || exit 1
trap 'rm -rf "$dir"' EXIT
fail=0

# Runs the clock in a window, does "$@" with xdotool, then two Escapes; snapshot in $shot.
# The display class is $class (VGA unless set).
run() {
  local shot=$1; shift
  "$bin" --scale=1 "${class:-VGA}" NOMAP BLANK NONE "--snapshot=$shot" & local pid=$!
  local win
  win=$(wait_window "$pid")
  [ -n "$win" ] || { echo "FAIL: no window"; kill $pid; return 1; }
  focus_window "$win"
  sleep 0.5
  "$@" "$win"
  sleep 0.5
  xdotool key --window "$win" --delay 50 Escape Escape
  wait "$pid"
}

move_mouse() { xdotool mousemove --window "$1" 300 200; sleep 0.7; }
prompt_and_close() {
  xdotool mousemove --window "$1" 300 200; sleep 0.5
  xdotool key --window "$1" c; sleep 0.7
  xdotool key --window "$1" Return; sleep 0.7
}

# Below the toolbar's band.
below=51
run pointer.png move_mouse || fail=1
read -r x0 y0 x1 y1 < <("$marks" pointer.png $below)
if [ "$x0" = "none" ] || [ "$x0" -lt 280 ] || [ "$x1" -gt 320 ] || [ "$y0" -lt 180 ] || [ "$y1" -gt 220 ]; then
  echo "FAIL: marks at $x0 $y0 $x1 $y1, not a pointer around (300, 200)"
  fail=1
fi

# In every display class the pointer is where the mouse is in the window, after a jump of
# far more than 127 counts: the window is 640 x 480, the screen 640 x 350, 640 x 480 or
# 800 x 600 (class | window point | screen point).
jump() {
  xdotool mousemove --window "$1" 20 20; sleep 0.4
  xdotool mousemove --window "$1" "$wx" "$wy"; sleep 0.7
}
for c in "EGA 300 240 300 175 144" "VGA 500 400 500 400 144" "SVGA 600 440 750 550 224"; do
  read -r class wx wy sx sy tx <<<"$c"
  run "jump-$class.png" jump || fail=1
  toolbar=$("$marks" "jump-$class.png" 0 $((below - 1)))
  if [ "$toolbar" != "$tx 1 $((tx + 351)) 49" ]; then
    echo "FAIL: $class: marks in the top band at $toolbar, not the toolbar from x = $tx"
    fail=1
  fi
  read -r x0 y0 x1 y1 < <("$marks" "jump-$class.png" $below)
  if [ "$x0" = "none" ] || [ $(((x0 + x1) / 2 - sx)) -gt 2 ] || [ $(((x0 + x1) / 2 - sx)) -lt -2 ] ||
     [ $(((y0 + y1) / 2 - sy)) -gt 2 ] || [ $(((y0 + y1) / 2 - sy)) -lt -2 ]; then
    echo "FAIL: $class: marks at $x0 $y0 $x1 $y1, not a pointer at ($sx, $sy)"
    fail=1
  fi
done
unset class

run prompt.png prompt_and_close || fail=1
if ! cmp -s pointer.png prompt.png; then
  echo "FAIL: the screen after the prompt differs from the screen without it"
  fail=1
fi
[ $fail -eq 0 ] && echo "pointer followed the mouse; the prompt restored the screen"
exit $fail
