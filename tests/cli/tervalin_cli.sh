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
# Usage errors: code 64 (no fatal error of the program uses it), the usage on standard error.
for bad in --nonsense --passes=0 --headless=yes --snapshot; do
  "$bin" "$bad" >usage.out 2>usage.err; check $? 64 "$bad exit code"
  check "$(wc -c <usage.out)" 0 "$bad: standard output"
  check "$(grep -c '^usage: ' usage.err)" 1 "$bad: usage line on standard error"
done

# A headless run loads no window-system library: SDL is opened only for a window.
LD_DEBUG=libs "$bin" --headless --snapshot=libs.png >/dev/null 2>libs.log
check $? 0 "headless run under LD_DEBUG: exit code"
check "$(grep -c 'calling init:' libs.log | awk '{print ($1 > 0)}')" 1 "LD_DEBUG reports the libraries"
check "$(grep -cE 'calling init: .*(libSDL2|libX11|libxcb|libwayland|libGL)' libs.log)" 0 \
  "window-system libraries in a headless run"

# A window without a display: a clear message and code 1 at once, not a clock drawing nowhere.
if grep -qa 'libSDL2-2.0.so.0' "$bin"; then
  DISPLAY=:4999 WAYLAND_DISPLAY= timeout 20 "$bin" NOMAP >/dev/null 2>nodisplay.err
  check $? 1 "no display: exit code"
  check "$(grep -c 'cannot open a window: no display (try --headless)' nodisplay.err)" 1 \
    "no display: message"
fi

# Relative file names mean the directory the user started in, not the data directory.
mkdir -p start data
printf 'at 3 snapshot scripted.png\n' >start/shots.txt
(cd start && TERVALIN="$dir/data" "$bin" --headless --snapshot=end.png --input=shots.txt \
  --passes=20 >/dev/null)
for f in end.png scripted.png; do
  check "$(ls start/$f data/$f 2>/dev/null)" "start/$f" "relative name $f"
done

# Files are replaced through a temporary file of their own: a link planted at a guessable
# temporary name is not followed, nothing is left behind. A snapshot that cannot be written
# is an error for the caller.
echo precious >precious.txt
for t in planted.png.tmp planted.png.new .planted.png.tmp; do ln -s precious.txt "$t"; done
"$bin" --headless --snapshot=planted.png >/dev/null; check $? 0 "snapshot beside planted links"
check "$(cat precious.txt)" precious "the planted links' target"
check "$(png_size planted.png)" "640x480" "snapshot beside planted links"
check "$(ls -A | grep -c '^\.planted\.png\.')" 1 "no temporary file left (only the planted link)"
"$bin" --headless --snapshot=no/such/dir/x.png >/dev/null 2>snap.err; check $? 1 \
  "unwritable snapshot: exit code"
check "$(grep -c 'no/such/dir/x.png' snap.err)" 1 "unwritable snapshot: message"
printf 'at 2 snapshot no/such/dir/y.png\n' >badshot.txt
"$bin" --headless --input=badshot.txt --passes=5 >/dev/null 2>/dev/null; check $? 1 \
  "unwritable scripted snapshot: exit code"

# Data files are read only when they are regular files: a FIFO or a device in place of a
# command file is skipped like a missing one, in place of a script or a map it is a read
# error (100), and an --input script that is not a plain file, or too large, is refused
# (exit 1). Nothing of it hangs or grows without bound.
mkdir special
mkfifo special/tervalin.dat
ln -s /dev/zero special/tlconfig.dat
ln -s /dev/urandom special/Map1.EGA
mkfifo special/TVLSCR7.DAT
TERVALIN="$dir/special" timeout 30 "$bin" --headless --passes=3 NOMAP >/dev/null
check $? 0 "a FIFO and /dev/zero as the command files"
TERVALIN="$dir/special" timeout 30 "$bin" --headless --passes=3 MAP1 >special.out
check $? 100 "/dev/urandom as a map file"
TERVALIN="$dir/special" timeout 30 "$bin" --headless --passes=3 SCRIPT7 >special.out
check $? 100 "a FIFO as a script file"
check "$(grep -c 'Error 100' special.out)" 1 "a FIFO as a script file: the error line"
mkfifo input.fifo
timeout 30 "$bin" --headless --input=input.fifo >/dev/null 2>input.err
check $? 1 "a FIFO as the --input script"
check "$(grep -c 'not a regular file' input.err)" 1 "a FIFO as the --input script: message"
timeout 30 "$bin" --headless --input=/dev/zero >/dev/null 2>input.err
check $? 1 "/dev/zero as the --input script"
head -c 1100000 /dev/zero | tr '\0' 'a' >huge.txt
timeout 30 "$bin" --headless --input=huge.txt >/dev/null 2>input.err
check $? 1 "a script above 1 MiB"
check "$(grep -c 'larger than 1048576 bytes' input.err)" 1 "a script above 1 MiB: message"

printf 'at 3 key Escape\nat 5 key Escape\n' > esc.txt
"$bin" --headless --input=esc.txt --passes=100 >/dev/null; check $? 0 "two Escapes"

# Ctrl-Break (an interrupt signal): the banner and no error line, exit code 255. The
# termination signal: an orderly end, code 0, no banner. Both from every kind of wait (the
# main loop, a prompt over the map, the text screen's line), and both leave nothing behind.
shm_of() { echo "/dev/shm/tervalin-$(id -u)-$1"; }
# Banners of the fatal exit: "?" at the text screen's prompt shows the help first, whose
# banner comes before its missing-file message.
exit_banners() { awk '/TERVALIN.HLP file missing or bad/ { n = 0 } /^Tervalin  -/ { n++ } END { print n + 0 }'; }
for sig in INT TERM; do
  for wait in "main loop:" "prompt C:at 3 key c" "prompt U:at 3 key u" \
              "text screen:at 3 key c|at 6 keys cset|at 8 key Enter|at 10 key Enter"; do
    what=${wait%%:*}
    printf '%s\n' "${wait#*:}" | tr '|' '\n' >wait.txt
    n=$((9000 + $$ % 500))
    "$bin" --headless --input=wait.txt "EXTERN$n" --passes=600 >sig.txt & pid=$!
    sleep 1.5; kill -"$sig" "$pid"; wait "$pid"; code=$?
    if [ "$sig" = INT ]; then
      check "$code" 255 "Ctrl-Break in the $what: exit code"
      check "$(grep -c 'Abnormal end' sig.txt)" 0 "Ctrl-Break in the $what: error line"
      check "$(exit_banners <sig.txt)" 1 "Ctrl-Break in the $what: banner"
    else
      check "$code" 0 "termination in the $what: exit code"
      check "$(exit_banners <sig.txt)" 0 "termination in the $what: no banner"
    fi
    check "$(ls "$(shm_of $n)" 2>/dev/null)" "" "$sig in the $what: external buffer removed"
  done
done
# The other signals that ask a process to end (a closed terminal, Ctrl-\, the user
# signals) end it in order as the termination signal does.
for sig in HUP QUIT USR1 PIPE; do
  n=$((9500 + $$ % 400))
  "$bin" --headless "EXTERN$n" --passes=600 >sig.txt 2>/dev/null & pid=$!
  sleep 1.5; kill -"$sig" "$pid"; wait "$pid"; code=$?
  check "$code" 0 "SIG$sig: exit code"
  check "$(grep -c '^Tervalin  -' sig.txt)" 0 "SIG$sig: no banner"
  check "$(ls "$(shm_of $n)" 2>/dev/null)" "" "SIG$sig: external buffer removed"
done

# Another program drives the clock through the external command buffer.
if [ -n "${TVLSEND:-}" ]; then
  n=$((7000 + $$ % 1000))
  "$bin" --headless "EXTERN$n" --passes=400 >/dev/null & pid=$!
  for _ in $(seq 50); do "$TVLSEND" "$n" "GRID" 2>/dev/null && break; sleep 0.1; done
  # A second clock with the same number is refused, says why, and removes nothing.
  "$bin" --headless "EXTERN$n" --passes=3 >/dev/null 2>second.err; check $? 0 "second clock"
  check "$(grep -c "EXTERN $n: another running clock uses" second.err)" 1 "second clock's message"
  "$TVLSEND" "$n" GRID; check $? 0 "the first clock still listens after the second left"
  "$TVLSEND" "$n" QUIT; wait "$pid"; check $? 50 "QUIT sent through the external buffer"
  "$TVLSEND" "$n" GRID 2>/dev/null; check $? 1 "tvlsend with no clock listening"
  # Buffer numbers are EXTERN's signed 32-bit numbers: others are refused, never wrapped.
  for bad in 4294967303 2147483648 -2147483649 99999999999999999999 7x ""; do
    "$TVLSEND" "$bad" GRID 2>bad.err; check $? 2 "tvlsend '$bad': exit code"
    check "$(grep -c '^usage: tvlsend' bad.err)" 1 "tvlsend '$bad': usage"
  done

  # A buffer left behind by a clock that crashed: no sender waits on it, the next clock
  # takes it over.
  m=$((n + 1))
  head -c 161 /dev/zero >"$(shm_of $m)"; chmod 600 "$(shm_of $m)"
  start=$SECONDS
  "$TVLSEND" "$m" GRID 2>/dev/null; check $? 1 "tvlsend to a dead clock's buffer"
  check "$((SECONDS - start < 3))" 1 "tvlsend does not wait for a dead clock"
  "$bin" --headless "EXTERN$m" --passes=400 >/dev/null 2>taken.err & pid=$!
  for _ in $(seq 50); do "$TVLSEND" "$m" "GRID" 2>/dev/null && break; sleep 0.1; done
  "$TVLSEND" "$m" QUIT; wait "$pid"; check $? 50 "a dead clock's buffer taken over"
  check "$(wc -c <taken.err)" 0 "taking over a dead clock's buffer is silent"
  check "$(ls "$(shm_of $m)" 2>/dev/null)" "" "the taken-over buffer removed at the end"
fi

[ $fail -eq 0 ] && echo "all command-line checks passed"
exit $fail
