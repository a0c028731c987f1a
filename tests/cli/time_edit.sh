#!/usr/bin/env bash
# The time prompt end to end, headless: a scripted T edit moves the clock. The zone listing
# typed at the command prompt shows the PC zone's summer-time dates, which the clock moves
# into the year it shows: this year's before the edit, 2030's after it.
# Usage: time_edit.sh TERVALIN
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got '$1', want '$2'"; fail=1; fi; }

this_year=$(TZ=Europe/London date +%y)
cat >edit.txt <<'INPUT'
at 3 key c
at +1 keys showzo
at +1 key Enter
at 10 key t
at +1 keys 30/06/15 12:00:00
at +1 key Enter
at 40 key c
at +1 keys showzo
at +1 key Enter
at 60 key Escape
at +2 key Escape
INPUT
TZ=Europe/London TERVALIN="$dir" timeout 60 "$bin" --headless --input=edit.txt \
  --passes=1000000 >out.txt
check $? 0 "exit code"
pc_lines=$(grep -E '^ +1 +PC ' out.txt)
check "$(printf '%s\n' "$pc_lines" | wc -l)" 2 "two listings of the PC zone"
check "$(printf '%s\n' "$pc_lines" | head -1 | awk '{print $7}' | cut -c1-3)" "$this_year/" \
  "summer time before the edit"
check "$(printf '%s\n' "$pc_lines" | tail -1 | awk '{print $7}')" "30/03/31" \
  "summer time after the edit (the last Sunday of March 2030)"
# An edit with a separator moved is refused: the clock stays in this year.
sed -i 's|at +1 keys 30/06/15 12:00:00|at +1 keys 30-06-15 12:00:00|' edit.txt
TZ=Europe/London TERVALIN="$dir" timeout 60 "$bin" --headless --input=edit.txt \
  --passes=1000000 >out.txt
check $? 0 "exit code of the refused edit"
check "$(grep -E '^ +1 +PC ' out.txt | tail -1 | awk '{print $7}' | cut -c1-3)" "$this_year/" \
  "a refused edit leaves the clock"
if [ $fail -ne 0 ]; then cat out.txt; fi
exit $fail
