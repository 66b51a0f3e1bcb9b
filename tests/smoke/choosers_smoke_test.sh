#!/usr/bin/env bash
# The real program in a real X server (Xvfb), the font chooser's lists
# driven with real mouse clicks (the file dialog has a smoke test of its
# own). In the display settings' font chooser, a click on the family below
# the current one must list that family's styles, a click on a style and OK
# must close the chooser with the font taken; stored as the default (Alt+D), it reaches the profile.
# Screenshots go to OUT_DIR/smoke-choosers-*.png.
#
# usage: choosers_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool import convert iconv
fi

nomika=$2
out=$3
work=$4
pid=
cleanup() { [[ -n $pid ]] && kill "$pid" 2>/dev/null || true; }
trap cleanup EXIT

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

# click_row LEFT TOP ROW: a click on the row ROW (from 0) of the list box at
# LEFT, TOP (dialog units); a row is a line of the dialog font.
click_row() {
  xdotool mousemove --sync $((X + ($1 + 12) * BX / 4)) $((Y + $2 * BY / 8 + 1 + $3 * BY + BY / 2)) \
    click 1
  sleep 0.3
}

# selected_row SHOT LEFT TOP HEIGHT: the row (from 0) highlighted in the list
# box there (dialog units) on the window's screenshot SHOT; empty when none.
selected_row() {
  local x=$(($2 * BX / 4 + 2)) top=$(($3 * BY / 8 + 1)) rows=$(($4 * BY / 8 - 2))
  convert "$1" -crop "1x$rows+$x+$top" +repage txt:- |
    awk -F'[,:() ]+' -v by="$BY" 'NR > 1 && $5 > $3 + 60 && !found { print int($2 / by); found = 1 }'
}

# wait_until_gone TITLE_REGEX
wait_until_gone() {
  for _ in $(seq 50); do
    xdotool search --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the window titled '$1' is still open"
}

# count_windows TITLE_REGEX
count_windows() { { xdotool search --name "$1" 2>/dev/null || true; } | wc -l; }

samples=$work/samples
mkdir -p "$samples"
printf 'alpha 1 日本語のテキスト\n' | iconv -f UTF-8 -t SHIFT_JIS >"$samples/alpha.txt"

cd "$samples"
"$nomika" "$samples/alpha.txt" &
pid=$!
main=$(wait_for_window '^ノミカ - ALPHA.TXT$')
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+o v
settings=$(wait_for_window '^テキスト表示方法の設定$')
sleep 0.5
measure_dialog "$settings" 174 135
click_at 80 117 # 指定(F)...
boxes=$(count_windows '^ノミカ$') # a message box would be one more
chooser=$(wait_for_window '^フォント$')
sleep 0.5
measure_dialog "$chooser" 264 156
import -window "$chooser" "$work/chooser.png"
family=$(selected_row "$work/chooser.png" 6 16 76)
[[ -n $family ]] || fail "no family is selected in the font chooser"
click_row 6 16 $((family + 1))
import -window "$chooser" "$work/chooser.png"
style=$(selected_row "$work/chooser.png" 104 16 76)
[[ -n $style ]] || fail "the font chooser lists no style of the family clicked"
click_row 104 16 "$style"
import -window root "$out/smoke-choosers-font.png"
click_at 238 13 # OK
wait_until_gone '^フォント$'
sleep 0.3
import -window root "$out/smoke-choosers-settings.png"
(($(count_windows '^ノミカ$') == boxes)) ||
  fail "a message instead of the font: the family below the current one shows no kanji"
xdotool windowfocus --sync "$settings"
xdotool key --clearmodifiers alt+d # 既定値: the font goes into the profile
wait_until_gone '^テキスト表示方法の設定$'
sleep 0.5
import -window root "$out/smoke-choosers-text.png"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f x
wait "$pid" || fail "the program ended with status $?"
pid=
profile=$(find "$XDG_CONFIG_HOME" -maxdepth 1 -iname 'nomika.ini' | head -n 1)
[[ -n $profile ]] || fail "no profile was written"
face=$(sed -n 's/^FontName=//p' "$profile" | tr -d '\r')
shown_style=$(sed -n 's/^FontStyle=//p' "$profile" | tr -d '\r')
[[ -n $face && -n $shown_style ]] || fail "the profile holds the font '$face' '$shown_style'"
echo "the font chooser took $face $shown_style (rows $((family + 1)), $style); screenshots in $out/smoke-choosers-*.png"
