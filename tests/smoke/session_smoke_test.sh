#!/usr/bin/env bash
# The real program in a real X server (Xvfb): a file whose name is code page
# 932 bytes (日本語.txt, as old archives unpack) opens from the command line
# under its decoded name; the window is moved and resized, the About box is
# opened with real keys, and SIGTERM, as a desktop session's end sends it,
# ends the box and the program with status 0, the placement and the recent
# file stored. A second start comes up at that placement, shows the recent
# file in its File menu, and ends on SIGHUP.
# Screenshots go to OUT_DIR/smoke-session-*.png.
#
# usage: session_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool import iconv
fi

nomika=$2
out=$3
work=$4
pid=
end_pid_on_exit

# ends_with SIGNAL: sends it and fails unless the program ends with status 0.
ends_with() {
  local status=0
  kill "-$1" "$pid"
  wait "$pid" || status=$?
  pid=
  ((status == 0)) || fail "the program ended with status $status on $1"
}

profile=$work/config/NOMIKA.INI
name=$(printf '\223\372\226{\214\352.txt')
printf '%d行目: 日本語のテキストです。\n' 1 2 3 | iconv -f UTF-8 -t SHIFT_JIS >"$work/$name"
export TEMP=$work/temp # the file is no mail attachment: it enters the recent files

"$nomika" "$work/$name" &
pid=$!
main=$(wait_for_window '^ノミカ - 日本語\.TXT$')
xdotool windowmove --sync "$main" 60 40
xdotool windowsize --sync "$main" 520 360
sleep 1
import -window root "$out/smoke-session-name.png"

# ﾍﾙﾌﾟ → バージョン情報 with its mnemonics; a busy machine may open the menu
# after the second key has gone, so the keys are tried again.
for _ in $(seq 5); do
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+h
  sleep 0.5
  xdotool key a
  for _ in $(seq 15); do
    xdotool search --name '^ノミカのバージョン情報$' >/dev/null 2>&1 && break 2
    sleep 0.2
  done
  xdotool key Escape
done
wait_for_window '^ノミカのバージョン情報$' >/dev/null
sleep 0.5
import -window root "$out/smoke-session-about.png"
ends_with TERM
xdotool search --name '^ノミカのバージョン情報$' >/dev/null 2>&1 && fail "the About box stayed"

grep -qx 'FramePosition=60,40,580,400' "$profile" ||
  fail "the placement was not stored: $(grep -a FramePosition "$profile" || echo none)"
grep -aqxF "File1=$work/$name" "$profile" || fail "the recent file was not stored as its bytes"

"$nomika" &
pid=$!
main=$(wait_for_window '^ノミカ$')
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")" # X, Y, WIDTH, HEIGHT
# The File menu shows the recent file under its decoded name.
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f
sleep 0.5
import -window root "$out/smoke-session-again.png"
xdotool key Escape
((X == 60 && Y == 40 && WIDTH == 520 && HEIGHT == 360)) ||
  fail "the second start is at $X,$Y ${WIDTH}x$HEIGHT, not 60,40 520x360"
ends_with HUP
echo "opened $(printf %q "$name") as 日本語.TXT; SIGTERM with the About box and SIGHUP each ended with 0; screenshots in $out/smoke-session-*.png"
