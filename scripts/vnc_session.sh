#!/usr/bin/env bash
# vnc_session.sh NOMIKA [ARGS...]: runs the viewer where there is no display.
# The window goes to a private X server (Xvfb, no TCP, its own cookie), and
# x11vnc serves that display on 127.0.0.1 only, behind a password made for
# this run and printed here. It lasts until the viewer ends (or this script
# is stopped); then both servers stop and the password file goes.
#
# Qt's own VNC platform is not used: it listens on every interface and asks
# for no password.
set -euo pipefail

nomika=$1
shift
for tool in Xvfb x11vnc xauth; do
  if ! command -v "$tool" >/dev/null; then
    echo "no display, and $tool is missing to make one (scripts/setup.sh run installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/nomika-vnc.XXXXXX")
xvfb= vnc= viewer=
stop() {
  local pid
  for pid in $viewer $vnc $xvfb; do kill "$pid" 2>/dev/null || true; done
  for pid in $viewer $vnc $xvfb; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# fail WHAT LOG: says what did not start, with the end of its log.
fail() {
  echo "$1 did not start:" >&2
  tail -n 20 "$2" >&2 || true
  exit 1
}

# The X server reads every cookie in its file; the client's entry for the
# display number it picks is added once it is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
auth=$work/Xauthority
: >"$auth"
xauth -q -f "$auth" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -screen 0 1280x800x24 \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[[ -s $work/display ]] || fail Xvfb "$work/xvfb.log"
display=:$(tr -d '\n' <"$work/display")
xauth -q -f "$auth" add "$display" . "$cookie"

# A password of 8 letters and digits (all that VNC's scheme uses), given to
# x11vnc on its standard input so that no command line shows it.
password=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8 || true)
printf '%s\n%s\ny\n' "$password" "$password" |
  x11vnc -storepasswd "$work/passwd" >/dev/null 2>&1 || true
[[ -s $work/passwd ]] || fail "the password file" /dev/null

# start_vnc PORT: x11vnc on 127.0.0.1:PORT (-localhost; "-listen 127.0.0.1"
# would also listen on every IPv6 address); false when it did not come up.
start_vnc() {
  x11vnc -norc -display "$display" -auth "$auth" -localhost -noipv6 -rfbport "$1" \
    -rfbauth "$work/passwd" -forever -shared -nocmds -noremote >"$work/x11vnc.log" 2>&1 &
  vnc=$!
  for _ in $(seq 100); do
    grep -q "^PORT=$1\$" "$work/x11vnc.log" && return 0
    kill -0 "$vnc" 2>/dev/null || break
    sleep 0.1
  done
  kill "$vnc" 2>/dev/null || true
  wait "$vnc" 2>/dev/null || true
  vnc=
  return 1
}

# The first VNC port that nothing answers on (a port named outright spares
# x11vnc a slow search).
port=
tries=0
for candidate in $(seq 5900 5999); do
  (: <"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null && continue
  if start_vnc "$candidate"; then
    port=$candidate
    break
  fi
  # Taken meanwhile, or x11vnc fails for another reason: a few tries only.
  ((++tries < 3)) || break
done
[[ -n $port ]] || fail x11vnc "$work/x11vnc.log"

cat <<EOF
No display here: ノミカ runs on a private display that VNC serves on 127.0.0.1:$port only.
  password (this run only): $password
  from your own computer:   ssh -L 5900:localhost:$port ${USER:-$(id -un)}@$(hostname)
  then a VNC viewer on:     localhost:5900
Closing the viewer (ﾌｧｲﾙ → 終了) ends the session, and so does Ctrl+C here.
EOF

# Qt's choice of platform is not the user's here: only X reaches the VNC server.
DISPLAY=$display XAUTHORITY=$auth QT_QPA_PLATFORM=xcb "$nomika" "$@" &
viewer=$!
status=0
wait "$viewer" || status=$?
viewer=
exit "$status"
