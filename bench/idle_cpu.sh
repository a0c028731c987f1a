#!/usr/bin/env bash
# Idle cost of the map clock: runs the program with nothing to do for a while (30 s by
# default) and reports the CPU it used, from the utime and stime of /proc/<pid>/stat.
# Twice: headless, and in a window on a virtual X server (xvfb-run), when available.
#
#   bench/idle_cpu.sh [seconds] [-- extra parameters for the program]
#   TVL_PROGRAM=path/to/tervalin bench/idle_cpu.sh 10
#
# The goal is "almost nothing": a few per cent of one core at most.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
secs=30
if [ $# -gt 0 ] && [ "$1" != "--" ]; then secs=$1; shift; fi
[ "${1:-}" = "--" ] && shift
extra=("$@")
prog=${TVL_PROGRAM:-$here/build/src/tervalin}
if [ ! -x "$prog" ]; then
  echo "idle_cpu: $prog is not built (cmake --build build --target tervalin)" >&2
  exit 1
fi
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU ticks (user + system) of a process, or nothing when it has gone.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  # Fields after the command name (which may hold blanks) start at field 3.
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}

# measure LABEL PIDFILE: waits for the pid, then samples it over $secs seconds.
measure() {
  local label=$1 pidfile=$2 pid="" i
  for i in $(seq 1 100); do
    [ -s "$pidfile" ] && pid=$(cat "$pidfile") && break
    sleep 0.1
  done
  if [ -z "$pid" ]; then
    echo "$label: the program did not start"
    return
  fi
  sleep 1  # let start-up finish
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  if ! c0=$(cpu_ticks "$pid"); then
    echo "$label: the program ended during start-up"
    return
  fi
  c1=$c0
  local end=$(( $(date +%s) + secs )) ended=0
  while [ "$(date +%s)" -lt "$end" ]; do
    sleep 1
    if ! c=$(cpu_ticks "$pid"); then ended=1; break; fi
    c1=$c
  done
  t1=$(date +%s.%N)
  kill -TERM "$pid" 2>/dev/null || true
  awk -v l="$label" -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v e="$ended" \
    'BEGIN { w = t1 - t0; printf "%s: %.2f%% CPU over %.1f s%s\n", l, 100 * c / hz / w, w,
             e ? " (the program ended early)" : "" }'
}

# Headless.
(
  cd "$work"
  "$prog" --headless "${extra[@]}" >"$work/headless.out" 2>&1 &
  echo $! >"$work/headless.pid"
  wait || true
) &
runner=$!
measure "headless" "$work/headless.pid"
wait "$runner" 2>/dev/null || true

# Windowed, on a virtual X server.
if command -v xvfb-run >/dev/null; then
  {
    printf 'cd %q\n' "$work"
    printf '%q ' "$prog" "${extra[@]}"
    printf '&\necho $! >%q\nwait\n' "$work/windowed.pid"
  } >"$work/windowed.sh"
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/windowed.sh" >"$work/windowed.out" 2>&1 &
  runner=$!
  measure "windowed (Xvfb)" "$work/windowed.pid"
  wait "$runner" 2>/dev/null || true
else
  echo "windowed: skipped (no xvfb-run)"
fi
