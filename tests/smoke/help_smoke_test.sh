#!/usr/bin/env bash
# The real program in a real X server (Xvfb), with real keys and clicks:
# F1, then Shift+F1 and a click in the text's margin, must each open the
# help file beside the program at its topic. A stand-in for xdg-open,
# first on PATH, records the addresses instead of starting a browser.
#
# usage: help_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool iconv
fi

nomika=$2
work=$4
pid=
end_pid_on_exit

help_file="$(dirname "$nomika")/nomika.html"
[[ -f $help_file ]] || fail "no help file beside the program"

mkdir -p "$work/bin"
record=$work/opened.txt
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>'$record'
EOF
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# wait_for_lines N: until the record holds N addresses.
wait_for_lines() {
  for _ in $(seq 50); do
    [[ -f $record ]] && (($(wc -l <"$record") >= $1)) && return
    sleep 0.2
  done
  fail "the help was not opened (record: $(cat "$record" 2>/dev/null))"
}

printf '日本語のテキスト\n二行目\n' | iconv -f UTF-8 -t SHIFT_JIS >"$work/help.txt"
"$nomika" "$work/help.txt" &
pid=$!
window=$(wait_for_window '^ノミカ - HELP.TXT$')
sleep 1
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers F1
wait_for_lines 1

eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers shift+F1
sleep 0.5
# In the margin, beside the first line, below the menu and the toolbar.
xdotool mousemove --sync $((X + 3)) $((Y + HEIGHT / 3)) click 1
wait_for_lines 2

base="file://$(realpath "$help_file")"
mapfile -t opened <"$record"
[[ ${opened[0]} == "$base#context-131074" ]] || fail "F1 opened '${opened[0]}'"
[[ ${opened[1]} == "$base#context-1" ]] || fail "the margin's help opened '${opened[1]}'"
echo "F1 and the margin's context help opened ${opened[*]}"
