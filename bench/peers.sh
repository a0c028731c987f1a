#!/usr/bin/env bash
# The map clock next to the desktop map clocks its users would otherwise run: Debian's
# sunclock and xplanet (installed with apt-get when missing and the script runs as root).
# A manual benchmark, not a test: it takes a few minutes and wants a quiet machine.
#
# For each program, in rounds that take the programs in turn (so that a change in the
# machine's load falls on all of them alike):
#   idle CPU     in a window on a virtual X server, left alone for IDLE_SECS seconds: the
#                CPU time the process used (utime + stime from /proc/PID/stat) as a share of
#                one core; xplanet redraws its window once a minute (-wait 60)
#   RSS          the resident memory at the end of that time (VmRSS)
#   first frame  from starting the program until its window shows a picture (the window is
#                mapped and has pixels that are not black)
#   one frame    an 800x600 picture into a PNG file, the whole process, wall time
#                (sunclock cannot write a file: not measured)
# and prints the medians and the clock's figures as ratios to the others'.
#
#   bench/peers.sh                     3 rounds, 60 s idle
#   ROUNDS=1 IDLE_SECS=20 bench/peers.sh
#   TVL_PROGRAM=path/to/tervalin TERVALIN=data/dir bench/peers.sh
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${ROUNDS:-3}
idle_secs=${IDLE_SECS:-60}
prog=${TVL_PROGRAM:-$here/build/src/tervalin}
export TERVALIN=${TERVALIN:-${XDG_DATA_HOME:-$HOME/.local/share}/tervalin}
if [ ! -x "$prog" ]; then
  echo "peers: $prog is not built (cmake --build build --target tervalin)" >&2
  exit 1
fi
if [ ! -d "$TERVALIN" ]; then
  echo "peers: no data directory $TERVALIN (scripts/run makes one)" >&2
  exit 1
fi

need=()
command -v sunclock >/dev/null || need+=(sunclock)
command -v xplanet >/dev/null || need+=(xplanet)
[ -e /usr/share/xplanet/images/earth.jpg ] || need+=(xplanet-images)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwd >/dev/null || need+=(x11-apps)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "peers: missing ${need[*]}: run as root, or apt-get install them" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

hz=$(getconf CLK_TCK)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual X server of our own, on the first free display number from 90 on.
disp=90
while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$disp"
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break || sleep 0.05; done
unset WAYLAND_DISPLAY

now_ns() { date +%s%N; }
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  echo $((${12} + ${13}))
}
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }

# The command line that opens each program's window.
window_cmd() {
  case $1 in
    tervalin) echo "$prog" ;;
    sunclock) echo "sunclock" ;;
    xplanet) echo "xplanet -window -geometry 800x600 -projection rectangular -wait 60" ;;
  esac
}

# window_drawn PID NAME: true once the process's window (found by its pid, or by its class
# for a program that does not name its pid) is mapped and shows something other than black.
window_drawn() {
  local wid
  wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) ||
    wid=$(xdotool search --onlyvisible --class "$2" 2>/dev/null | head -1) || return 1
  [ -n "$wid" ] || return 1
  # The pixels are the last bytes of the dump; a window of only zero bytes is black.
  [ "$(xwd -silent -id "$wid" 2>/dev/null | tail -c 200000 | tr -d '\0' | head -c 1 | wc -c)" = 1 ]
}

# window NAME: starts it, records first frame (ms), idle CPU (%) and RSS (kB).
window() {
  local name=$1 t0 pid t1 c0 c1 w0 w1
  (cd "$work" && exec $(window_cmd "$name")) >/dev/null 2>&1 &
  pid=$!
  t0=$(now_ns)
  # Wait for the first picture: the start is timed, not the polling after it.
  t1=""
  for _ in $(seq 1 1000); do
    if window_drawn "$pid" "$name"; then t1=$(now_ns); break; fi
    sleep 0.005
  done
  if [ -z "$t1" ]; then
    echo "$name: no window appeared" >&2
    kill "$pid" 2>/dev/null || true
    return
  fi
  echo $(((t1 - t0) / 1000000)) >>"$work/$name.first"
  sleep 2  # start-up done
  c0=$(cpu_ticks "$pid") || return
  w0=$(now_ns)
  sleep "$idle_secs"
  c1=$(cpu_ticks "$pid") || { echo "$name: ended while idle" >&2; return; }
  w1=$(now_ns)
  awk -v c=$((c1 - c0)) -v hz="$hz" -v w=$((w1 - w0)) \
    'BEGIN { printf "%.4f\n", 100 * c / hz / (w / 1e9) }' >>"$work/$name.idle"
  rss_kb "$pid" >>"$work/$name.rss"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# one_frame NAME: an 800x600 PNG, whole process, wall time in ms.
one_frame() {
  local name=$1 t0 t1
  t0=$(now_ns)
  case $name in
    tervalin) (cd "$work" && "$prog" --headless SVGA --snapshot="$work/t.png" >/dev/null 2>&1) ;;
    xplanet) (cd "$work" && xplanet -num_times 1 -geometry 800x600 -projection rectangular \
      -output "$work/x.png" >/dev/null 2>&1) ;;
    *) return ;;
  esac || { echo "$name: the one-frame run failed" >&2; return; }
  t1=$(now_ns)
  awk -v d=$((t1 - t0)) 'BEGIN { printf "%.1f\n", d / 1e6 }' >>"$work/$name.frame"
}

progs=(tervalin sunclock xplanet)
echo "peers: $rounds round(s), ${idle_secs} s idle each, $(nproc) core(s), load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq 1 "$rounds"); do
  for p in "${progs[@]}"; do
    one_frame "$p"
    window "$p"
  done
  echo "round $r done" >&2
done

median() {
  [ -s "$1" ] || { echo "-"; return; }
  sort -g "$1" | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() {
  if [ "$1" = "-" ] || [ "$2" = "-" ]; then echo "-"; return; fi
  awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f\n", a / b }'
}

printf '\n%-10s %12s %10s %14s %14s\n' program "idle %core" "RSS MB" "first frame ms" "one frame ms"
declare -A idle rss first frame
for p in "${progs[@]}"; do
  idle[$p]=$(median "$work/$p.idle")
  rss[$p]=$(median "$work/$p.rss")
  [ "${rss[$p]}" != "-" ] && rss[$p]=$(awk -v k="${rss[$p]}" 'BEGIN { printf "%.1f", k / 1024 }')
  first[$p]=$(median "$work/$p.first")
  frame[$p]=$(median "$work/$p.frame")
  printf '%-10s %12s %10s %14s %14s\n' "$p" "${idle[$p]}" "${rss[$p]}" "${first[$p]}" "${frame[$p]}"
done
echo
echo "tervalin / peer (below 1: tervalin uses less; one frame: peer / tervalin, the speed-up)"
for p in sunclock xplanet; do
  printf '  vs %-9s idle %s, RSS %s, first frame %s, one frame %sx faster\n' "$p" \
    "$(ratio "${idle[tervalin]}" "${idle[$p]}")" "$(ratio "${rss[tervalin]}" "${rss[$p]}")" \
    "$(ratio "${first[tervalin]}" "${first[$p]}")" "$(ratio "${frame[$p]}" "${frame[tervalin]}")"
done
