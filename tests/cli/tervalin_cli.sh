#!/usr/bin/env bash
# The program end to end, headless: exit codes, the fatal-exit lines and snapshot sizes.
# Usage: tervalin_cli.sh TERVALIN
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got '$1', want '$2'"; fail=1; fi; }
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

out=$("$bin" --headless QUIT); code=$?
check "$code" 50 "QUIT exit code"
check "$(printf '%s\n' "$out" | tail -1)" "Abnormal end to Tervalin, Error 50, Quit requested  (0)" "QUIT line"
check "$(printf '%s\n' "$out" | head -1 | cut -c1-8)" "Tervalin" "banner"

"$bin" --headless --snapshot=vga.png >/dev/null; check $? 0 "plain run exit code"
check "$(png_size vga.png)" "640x480" "snapshot size with the default display class"
"$bin" --headless EGA --snapshot=ega.png >/dev/null; check $? 0 "EGA run exit code"
check "$(png_size ega.png)" "640x350" "EGA snapshot size"

"$bin" --headless --passes=3 MAP2 >/dev/null; check $? 0 "--passes exit code"
"$bin" --nonsense >/dev/null 2>&1; check $? 2 "unknown option exit code"

printf 'at 3 key Escape\nat 5 key Escape\n' > esc.txt
"$bin" --headless --input=esc.txt --passes=100 >/dev/null; check $? 0 "two Escapes"

# Ctrl-Break (an interrupt signal): the banner and no error line, exit code 255.
"$bin" --headless --passes=600 > brk.txt & pid=$!
sleep 1; kill -INT "$pid"; wait "$pid"; check $? 255 "Ctrl-Break exit code"
check "$(grep -c 'Abnormal end' brk.txt)" 0 "Ctrl-Break error line"
check "$(head -1 brk.txt | cut -c1-8)" "Tervalin" "Ctrl-Break banner"

# Another program drives the clock through the external command buffer.
if [ -n "${TVLSEND:-}" ]; then
  n=$((7000 + $$ % 1000))
  "$bin" --headless "EXTERN$n" --passes=400 >/dev/null & pid=$!
  for _ in $(seq 50); do "$TVLSEND" "$n" "GRID" 2>/dev/null && break; sleep 0.1; done
  "$TVLSEND" "$n" QUIT; wait "$pid"; check $? 50 "QUIT sent through the external buffer"
  "$TVLSEND" "$n" GRID 2>/dev/null; check $? 1 "tvlsend with no clock listening"
fi

[ $fail -eq 0 ] && echo "all command-line checks passed"
exit $fail
