#!/usr/bin/env bash
# The real program in a real X server (Xvfb), driven with real input: a
# drag with the left button across identical Japanese lines and Ctrl+C must
# give other programs the dragged text on the clipboard, from the column
# where the drag started on one line to the same column three lines down.
# The screenshot of the selection goes to OUT_DIR/smoke-copy.png.
#
# usage: copy_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool xclip import iconv
fi

nomika=$2
out=$3
work=$4
pid=
end_pid_on_exit

# Every line the same, so that a drag between two points at one x selects
# the line's tail, whole lines, and the line's head, wherever the lines lie.
line='0123456789日本語のテキストをコピーしますABCDEFGHIJ'
for _ in $(seq 60); do printf '%s\n' "$line"; done | iconv -f UTF-8 -t SHIFT_JIS >"$work/lines.txt"

"$nomika" "$work/lines.txt" &
pid=$!
window=$(wait_for_window '^ノミカ - LINES.TXT$')
sleep 1 # the first paint

eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
# Well inside the text: below the menu and the toolbar, above the status bar.
x=$((X + WIDTH / 4))
y=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$x" "$y"
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync "$x" $((y + step * 10))
  sleep 0.05
done
xdotool mouseup 1
printf 'not copied' | xclip -selection clipboard
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+c
sleep 0.5
import -window root "$out/smoke-copy.png"

copied=$(xclip -o -selection clipboard)
mapfile -t parts <<<"$copied"
((${#parts[@]} >= 3)) || fail "the clipboard holds '$copied', not several lines"
first=${parts[0]}
last=${parts[${#parts[@]} - 1]}
[[ $last$first == "$line" ]] || fail "the clipboard's first and last lines '$first', '$last' are not one line's tail and head"
for part in "${parts[@]:1:${#parts[@]}-2}"; do
  [[ $part == "$line" ]] || fail "the clipboard holds '$part' between its first and last lines"
done
echo "copied ${#parts[@]} lines, split after character ${#last}; screenshot in $out/smoke-copy.png"
