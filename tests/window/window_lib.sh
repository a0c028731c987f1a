# Shared by the window tests (sourced). The program opens exactly one window and shows it
# once it is final; a test waits for that window to be shown (mapped), not merely created.

# Prints the id of the shown window of process $1, waiting up to 60 s (a bound for a loaded
# machine; it usually takes well under a second); nothing if none came or the process ended
# first, with what the X server knows on standard error.
wait_window() {
  local pid=$1 win=""
  for _ in $(seq 600); do
    win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    echo "no shown window of $pid; its windows: $(xdotool search --pid "$pid" 2>/dev/null |
      tr '\n' ' ')process: $(ps -o stat= -p "$pid" 2>/dev/null)" >&2
  fi
  echo "$win"
}

# Gives window $1 the keyboard.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# Waits up to 15 s for process $1 (a child of this shell) to end; sets `code` to its exit
# code, or to "running" (and kills it) when it did not end.
wait_exit() {
  local pid=$1
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    code=running
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  else
    wait "$pid"
    code=$?
  fi
}
