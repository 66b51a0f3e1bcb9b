#!/usr/bin/env bash
# The real program in a real X server (Xvfb), the font dialog driven with
# real mouse clicks. From the display settings' "指定(F)...", a click on the
# family below the current one (IPAGothic, so IPAMincho), on the style shown
# and on the size below the current one (12, so 14), then on OK, must close
# the dialog without a message; "既定値" must then show the text in that font
# and keep it in the profile. The rows are found on screenshots by their
# highlight. Screenshots go to OUT_DIR/smoke-font-*.png.
#
# usage: font_dialog_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool import convert compare iconv
fi

nomika=$2
out=$3
work=$4
pid=
end_pid_on_exit

# highlight_bars SHOT: the highlighted rows of the lists on the screenshot
# SHOT, one "LEFT RIGHT TOP BOTTOM" line each (pixels), from left to right:
# runs of the highlight colour, the white text inside them bridged; of those
# in one column, the lowest (the field above a list may show its text
# selected).
highlight_bars() {
  convert "$1" txt:- | awk -F'[,:() ]+' '
    function flush() { if (cy != "" && last - start >= 30) print cy, start, last }
    NR > 1 && $3 >= 36 && $3 <= 60 && $4 >= 128 && $4 <= 152 && $5 >= 186 && $5 <= 210 {
      if ($2 != cy || $1 - last > 15) { flush(); start = $1 }
      cy = $2; last = $1
    }
    END { flush() }' |
    awk '{ key = $2 ":" $3
      if (key in top && bottom[key] == $1 - 1) { bottom[key] = $1 }
      else if (!(key in top)) { top[key] = $1; bottom[key] = $1; order[++n] = key } }
    END { for (i = 1; i <= n; i++) { k = order[i]; split(k, p, ":")
      if (bottom[k] - top[k] >= 6) print p[1], p[2], top[k], bottom[k] } }' | sort -n -k1,1 -k3,3 |
    awk '$1 > left + 4 && NR > 1 { print bar } { if (NR == 1 || $1 > left + 4) left = $1; bar = $0 }
      END { if (NR) print bar }'
}

# click_bar WINDOW BAR ROWS: a click ROWS rows below the middle of BAR (a
# line of highlight_bars) in the window WINDOW.
click_bar() {
  local left right top bottom
  read -r left right top bottom <<<"$2"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --sync $((X + (left + right) / 2)) \
    $((Y + (top + bottom) / 2 + $3 * (bottom - top + 2))) click 1
  sleep 0.4
}

# The highlighted rows of the family, style and size lists now.
read_bars() {
  import -window "$chooser" "$work/chooser.png"
  mapfile -t bars < <(highlight_bars "$work/chooser.png")
  ((${#bars[@]} == 3)) || fail "the font dialog shows ${#bars[@]} highlighted rows, not 3: ${bars[*]}"
}

# The dialog `window`'s geometry (X, Y, WIDTH, HEIGHT) and its base units
# (BX, BY) from its client size in dialog units, `units_x` by `units_y`.
measure_dialog() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  BX=$(((WIDTH * 4 + $2 / 2) / $2))
  BY=$(((HEIGHT * 8 + $3 / 2) / $3))
}

# click_at DX DY: a click at that point of the measured dialog, in dialog units.
click_at() {
  xdotool mousemove --sync $((X + $1 * BX / 4)) $((Y + $2 * BY / 8)) click 1
  sleep 0.3
}

wait_until_gone() {
  for _ in $(seq 50); do
    xdotool search --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the window titled '$1' is still open"
}

count_windows() { { xdotool search --name "$1" 2>/dev/null || true; } | wc -l; }

for i in $(seq 20); do printf '%d行目 日本語のテキスト ABCabc\n' "$i"; done |
  iconv -f UTF-8 -t SHIFT_JIS >"$work/text.txt"
"$nomika" "$work/text.txt" &
pid=$!
main=$(wait_for_window '^ノミカ - TEXT.TXT$')
sleep 1
import -window "$main" "$work/before.png"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+o v
settings=$(wait_for_window '^テキスト表示方法の設定$')
sleep 0.5
measure_dialog "$settings" 174 135
click_at 80 117 # 指定(F)...
boxes=$(count_windows '^ノミカ$') # a message box would be one more
chooser=$(wait_for_window '^フォント$')
sleep 0.5
read_bars
click_bar "$chooser" "${bars[0]}" 1 # the family below IPAGothic
read_bars
click_bar "$chooser" "${bars[1]}" 0 # its style
read_bars
click_bar "$chooser" "${bars[2]}" 1 # the size below 12
import -window root "$out/smoke-font-dialog.png"
# OK, left of ｷｬﾝｾﾙ at the bottom right of Qt's dialog.
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool mousemove --sync $((X + WIDTH - 137)) $((Y + HEIGHT - 24)) click 1
wait_until_gone '^フォント$'
sleep 0.3
import -window root "$out/smoke-font-settings.png"
(($(count_windows '^ノミカ$') == boxes)) || fail "a message instead of the font chosen"
measure_dialog "$settings" 174 135
click_at 144 29 # 既定値: applied, and kept in the profile
wait_until_gone '^テキスト表示方法の設定$'
sleep 0.5
import -window "$main" "$work/after.png"
import -window root "$out/smoke-font-text.png"
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
((${changed%% *} > 1000)) || fail "the text looks as before the font was chosen ($changed pixels differ)"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f x
wait "$pid" || fail "the program ended with status $?"
pid=
profile=$(find "$XDG_CONFIG_HOME" -maxdepth 1 -iname 'nomika.ini' | head -n 1)
[[ -n $profile ]] || fail "no profile was written"
face=$(sed -n 's/^FontName=//p' "$profile" | tr -d '\r')
style=$(sed -n 's/^FontStyle=//p' "$profile" | tr -d '\r')
height=$(sed -n 's/^LogFont=\(-*[0-9]*\).*/\1/p' "$profile" | tr -d '\r')
[[ $face == IPAMincho && $style == 標準 ]] || fail "the profile holds the font '$face' '$style'"
# 14 points at the 96 dots per inch of Xvfb's screen.
[[ $height == -19 ]] || fail "the profile holds the height $height, not that of 14 points"
echo "the clicks chose $face $style at height $height; screenshots in $out/smoke-font-*.png"
