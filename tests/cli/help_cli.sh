#!/usr/bin/env bash
# The help end to end, headless: "?" shows the index on standard output, a missing file its
# message, and the print dialog prints every topic into a file.
# Usage: help_cli.sh TERVALIN TERVALIN.HLP
set -u
bin=$1
hlp=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got '$1', want '$2'"; fail=1; fi; }

# Without a help file: the message, then back to the map after a key.
printf 'at 3 key ?\nat 6 key Enter\nat 9 key Escape\nat 11 key Escape\n' > keys.txt
out=$("$bin" --headless --input=keys.txt --passes=400); code=$?
check "$code" 0 "no help file: exit code"
check "$(printf '%s\n' "$out" | grep -c '^ TERVALIN.HLP file missing or bad$')" 1 "missing message"

# With it: the main index with its pages, a page of topics, a topic.
cp "$hlp" tervalin.hlp
printf '%s\n' 'at 3 key ?' 'at +3 key Down' 'at +3 key Enter' 'at +3 key Enter' \
  'at +3 key Escape' 'at +3 key Escape' 'at +3 key Escape' 'at +6 key Escape' \
  'at +2 key Escape' > keys.txt
out=$("$bin" --headless --input=keys.txt --passes=400); code=$?
check "$code" 0 "help viewer: exit code"
check "$(printf '%s\n' "$out" | grep -c '^Tervalin help: main index$')" 2 "main index shown twice"
shown() { printf '%s\n' "$out" | grep -q "$1" && echo yes; }
check "$(shown '^Keys, mouse and starting the program$')" yes "first page listed"
check "$(shown '^  21 Shading of day and night$')" yes "a topic of page 3 listed"
check "$(printf '%s\n' "$out" | grep -c '^  Day is light, night dark, twilight between them')" 1 \
  "the topic's text"

# Ctrl-Y on the main index prints all topics; C changes the destination to a file.
printf '%s\n' 'at 3 key ?' 'at +3 key Ctrl+Y' 'at +3 key c' 'at +2 keys help.prn' \
  'at +2 key Enter' 'at +2 keys 0' 'at +2 key Enter' 'at +3 key p' 'at +6 key Escape' \
  'at +6 key Escape' 'at +2 key Escape' > keys.txt
"$bin" --headless --input=keys.txt --passes=400 > /dev/null; code=$?
check "$code" 0 "printing: exit code"
# Listed in the main index and on its page, and printed as a topic.
check "$(grep -c '^  12 The single keys.$' help.prn)" 3 "printed: the topic's title"
check "$(tail -c 3 help.prn | od -An -c | tr -d ' ')" '\f\r\n' "printed: a form feed at the end"

# A destination that cannot be written ends through the fatal exit.
printf '%s\n' 'at 3 key ?' 'at +3 key Ctrl+Y' 'at +3 key c' 'at +2 keys no/such/file' \
  'at +2 key Enter' 'at +2 key Enter' 'at +3 key p' > keys.txt
out=$("$bin" --headless --input=keys.txt --passes=400 2>err.txt); code=$?
check "$code" 3 "unwritable destination: exit code"
check "$(printf '%s\n' "$out" | tail -1)" "Abnormal end to Tervalin, Error 3, Path not found  (0)" \
  "unwritable destination: error line"
check "$(cat err.txt)" 'tervalin: printing help: cannot open "no/such/file": No such file or directory' \
  "unwritable destination: what failed"
exit $fail
