#!/usr/bin/env bash
# The real program in a real X server (Xvfb), with real keys and a real
# click: in the display settings the wrap column becomes 60, and a mouse
# click on "既定値" must close the dialog, lay the text out at 60 columns and
# keep 60 as the setting, which the profile holds after the program ends.
# Screenshots of the dialog and of the text after it go to
# OUT_DIR/smoke-display-*.png.
#
# usage: display_settings_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool import
fi

nomika=$2
out=$3
work=$4
pid=
end_pid_on_exit

# Dialog 102 in dialog units, and its "既定値" button (x, y, width, height).
dialog_cx=174 dialog_cy=135
button_x=120 button_y=22 button_cx=49 button_cy=14

# Lines of 100 characters: wrapped at 80 and at 60 they break at other places.
for i in $(seq 40); do
  printf 'L%02d-' "$i"
  printf '%.0s0123456789' $(seq 9)
  printf '012345\n'
done >"$work/wide.txt"

"$nomika" "$work/wide.txt" &
pid=$!
main=$(wait_for_window '^ノミカ - WIDE.TXT$')
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+o
sleep 0.5
xdotool key --clearmodifiers v
dialog=$(wait_for_window '^テキスト表示方法の設定$')
sleep 0.5
# The wrap column comes first, its text selected.
xdotool type --delay 50 60
sleep 0.3
import -window root "$out/smoke-display-dialog.png"

eval "$(xdotool getwindowgeometry --shell "$dialog")" # X, Y, WIDTH, HEIGHT
x=$((X + (2 * button_x + button_cx) * WIDTH / (2 * dialog_cx)))
y=$((Y + (2 * button_y + button_cy) * HEIGHT / (2 * dialog_cy)))
xdotool mousemove --sync "$x" "$y"
sleep 0.2
xdotool click 1
for _ in $(seq 25); do
  xdotool search --name '^テキスト表示方法の設定$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --name '^テキスト表示方法の設定$' >/dev/null 2>&1 &&
  fail "the click on 既定値 did not close the dialog"
sleep 0.5
import -window root "$out/smoke-display-after.png"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f
sleep 0.3
xdotool key --clearmodifiers x
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
pid=

profile=$work/config/NOMIKA.INI
[[ -f $profile ]] || fail "no profile was written"
wrap=$(sed -n 's/^WrapColumns=\([0-9]*\).*/\1/p' "$profile")
[[ $wrap == 60 ]] || fail "the profile keeps WrapColumns=$wrap after 既定値, not 60"
echo "既定値 clicked: WrapColumns=$wrap; screenshots in $out/smoke-display-*.png"
