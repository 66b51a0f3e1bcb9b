#!/usr/bin/env bash
# scripts/run.sh where there is no display: the viewer's private X server is
# served by VNC on 127.0.0.1 only, and only with the password; closing the
# viewer, or stopping the script, stops both servers and removes the
# password file.
#
# usage: run_without_display_test.sh NOMIKA SOURCE_DIR
set -euo pipefail

# --probe PORT: the server's greeting, its security types, and its answer
# to a wrong password, one "name=value" line each.
if [[ ${1:-} == --probe ]]; then
  exec 3<>"/dev/tcp/127.0.0.1/$2"
  bytes() { dd bs=1 count="$1" <&3 2>/dev/null | od -An -tu1 | tr -s ' \n' '  ' | sed 's/^ //;s/ $//'; }
  IFS= read -r -n 12 greeting <&3
  echo "greeting=$greeting"
  printf 'RFB 003.008\n' >&3
  count=$(bytes 1)
  echo "types=$(bytes "$count")"
  printf '\002' >&3
  bytes 16 >/dev/null # the challenge
  printf '\0%.0s' {1..16} >&3
  echo "result=$(bytes 4)"
  exit 0
fi

nomika=$(realpath "$1")
root=$(realpath "$2")
for tool in Xvfb x11vnc xauth ss; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done

work=$(mktemp -d)
mkdir -p "$work/config" "$work/data" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
printf '日本語のテキスト\n' | iconv -f UTF-8 -t SHIFT_JIS >"$work/sample.txt"
session=
cleanup() {
  [[ -n $session ]] && kill "$session" 2>/dev/null && wait "$session" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/out ]] && sed 's/^/  run.sh: /' "$work/out" >&2
  exit 1
}

# child PARENT NAME: the process id of PARENT's child named NAME.
child() {
  local stat pid comm state ppid rest
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest 2>/dev/null <"$stat" || continue
    [[ $ppid == "$1" && $comm == "($2)" ]] && echo "$pid" && return
  done
  return 0
}

# Starts the session, with its temporary files in $work/tmp; sets session,
# port, vnc, xvfb, viewer and passwd.
start_session() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" TMPDIR="$work/tmp" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" \
    NOMIKA_BINARY="$nomika" "$root/scripts/run.sh" "$work/sample.txt" >"$work/out" 2>&1 &
  session=$!
  for _ in $(seq 200); do
    grep -q 'password (this run only): ' "$work/out" && break
    kill -0 "$session" 2>/dev/null || fail "run.sh ended before serving"
    sleep 0.1
  done
  port=$(sed -n 's/.*VNC serves on 127\.0\.0\.1:\([0-9]*\) only\.$/\1/p' "$work/out")
  [[ -n $port ]] || fail "run.sh named no port"
  grep -qE 'password \(this run only\): [A-Za-z0-9]{8}$' "$work/out" || fail "no password shown"
  grep -q "ssh -L 5900:localhost:$port " "$work/out" || fail "no way to connect shown"
  vnc=$(child "$session" x11vnc)
  xvfb=$(child "$session" Xvfb)
  viewer=
  for _ in $(seq 50); do
    viewer=$(child "$session" nomika)
    [[ -n $viewer ]] && break
    sleep 0.1
  done
  [[ -n $vnc && -n $xvfb && -n $viewer ]] || fail "servers or viewer missing"
  passwd=$(echo "$work"/tmp/nomika-vnc.*/passwd)
  [[ -f $passwd ]] || fail "no password file"
}

# Every listening socket of the VNC server is 127.0.0.1:port; X has none.
check_listening() {
  local sockets
  sockets=$(ss -ltnpH)
  local mine
  mine=$(grep "pid=$vnc," <<<"$sockets" | awk '{print $4}' | sort -u)
  [[ $mine == "127.0.0.1:$port" ]] || fail "x11vnc listens on: ${mine:-nothing}"
  ! grep -q "pid=$xvfb," <<<"$sockets" || fail "Xvfb listens on TCP"
}

check_protocol() {
  local answer
  answer=$(timeout 10 "$0" --probe "$port") || fail "the VNC server did not answer"
  grep -qE '^greeting=RFB 003\.00[3-8]$' <<<"$answer" || fail "greeting: $answer"
  # One or more types, VNC authentication (2) among them, none (1) not.
  local types
  types=$(sed -n 's/^types=//p' <<<"$answer")
  [[ " $types " == *" 2 "* && " $types " != *" 1 "* ]] || fail "security types: $types"
  grep -qx 'result=0 0 0 1' <<<"$answer" || fail "a wrong password was not refused: $answer"
}

# check_ended STATUSES: the session has ended, with a status matching the
# pattern, and taken everything with it.
check_ended() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$session" 2>/dev/null && fail "run.sh still runs"
  wait "$session" || status=$?
  session=
  [[ $status =~ ^($1)$ ]] || fail "run.sh ended with $status, not $1"
  for pid in "$vnc" "$xvfb" "$viewer"; do
    kill -0 "$pid" 2>/dev/null && fail "process $pid still runs"
  done
  [[ -z $(ls -A "$work/tmp") ]] || fail "left behind: $(ls -A "$work/tmp")"
  ! ss -ltnH | awk '{print $4}' | grep -qx "127.0.0.1:$port" || fail "port $port still listens"
}

# The viewer's end ends the session, with the viewer's status: 0 where it
# ends cleanly on SIGTERM, else 143.
start_session
[[ $(stat -c %a "$passwd") == 600 ]] || fail "the password file is readable by others"
check_listening
check_protocol
kill -TERM "$viewer"
check_ended '0|143'

# Stopping the script ends it too.
start_session
check_listening
kill -TERM "$session"
check_ended 143
echo "VNC on 127.0.0.1:$port with a password, ended cleanly"
