# Sourced by the smoke tests: a private X server and home for the real program.

# Where xvfb-run -a starts looking for a free display. Smoke tests start
# together; from one common start two of them may take the same number, and
# one program then meets the other's server without its key.
first_display_number() { echo $((200 + $$ % 700)); }

# start_in_xvfb SCRIPT NOMIKA OUT_DIR TOOL...: checks the tools (exit 77, a
# skip, when one is missing), makes a private HOME with XDG folders, runs
# SCRIPT --inside NOMIKA OUT_DIR WORK under xvfb-run, removes WORK and exits
# with SCRIPT's status.
start_in_xvfb() {
  local script=$1 nomika out tool work status
  nomika=$(realpath "$2")
  out=$(realpath "$3")
  shift 3
  for tool in xvfb-run xauth "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed" >&2
      exit 77
    fi
  done
  work=$(mktemp -d)
  mkdir -p "$out" "$work/config" "$work/data" "$work/runtime"
  chmod 700 "$work/runtime"
  status=0
  env -u QT_QPA_PLATFORM -u LC_ALL LANG=C.UTF-8 HOME="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -n "$(first_display_number)" -a -s "-screen 0 800x600x24" \
    "$script" --inside "$nomika" "$out" "$work" || status=$?
  rm -rf "$work"
  exit "$status"
}

# end_programs PID...: SIGTERM, then waits for each (SIGKILL after ten
# seconds): the program ends through its normal exit and writes its profile
# into the work folder, which must not be removed while it does.
end_programs() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# end_pid_on_exit: when the test exits, however it exits, ends the program
# whose PID it keeps in $pid, as end_programs does.
end_pid_on_exit() { trap '[[ -z ${pid:-} ]] || end_programs "$pid"' EXIT; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for_window TITLE_REGEX: the id of the first window so titled (xdotool).
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [[ -n $id ]] && {
      echo "$id"
      return
    }
    sleep 0.2
  done
  fail "no window titled '$1'"
}
