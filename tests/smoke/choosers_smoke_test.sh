#!/usr/bin/env bash
# The real program in a real X server (Xvfb), the open dialog's list driven
# with real mouse clicks. With the preview shown, a click on a file must put
# its name in the name box and its first lines in the preview (both read
# back through the clipboard). (The font dialog has a smoke test of its own.)
# Screenshots go to OUT_DIR/smoke-choosers-*.png.
#
# usage: choosers_smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xdotool xclip import iconv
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

# wait_until_gone TITLE_REGEX
wait_until_gone() {
  for _ in $(seq 50); do
    xdotool search --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "the window titled '$1' is still open"
}

# copied KEYS...: the clipboard's text after KEYS.
copied() {
  # The owner xclip leaves behind must not hold the substitution's output open.
  printf 'nothing' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key --clearmodifiers "$@"
  sleep 0.3
  xclip -o -selection clipboard
}

samples=$work/samples
mkdir -p "$samples"
printf 'alpha 1 日本語のテキスト\n' | iconv -f UTF-8 -t SHIFT_JIS >"$samples/alpha.txt"
for i in 1 2 3; do printf 'ベータの%d行目\n' "$i"; done | iconv -f UTF-8 -t SHIFT_JIS >"$samples/beta.txt"

cd "$samples" # the open dialog starts in the working folder
"$nomika" "$samples/alpha.txt" &
pid=$!
main=$(wait_for_window '^ノミカ - ALPHA.TXT$')
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+o
dialog=$(wait_for_window '^開く$')
sleep 0.5
measure_dialog "$dialog" 276 134
click_at 243 117 # ﾌﾟﾚﾋﾞｭｰ >>
measure_dialog "$dialog" 276 177
((BY > 0)) || fail "the open dialog has no size"
click_row 6 32 1 # beta.txt, below alpha.txt
import -window root "$out/smoke-choosers-open.png"
name=$(copied alt+n ctrl+c)
[[ $name == beta.txt ]] || fail "the name box holds '$name' after the click on beta.txt"
click_at 136 158 # into the preview
preview=$(copied ctrl+a ctrl+c)
[[ $preview == $'ベータの1行目\nベータの2行目\nベータの3行目'* ]] ||
  fail "the preview shows '$preview' after the click on beta.txt"
click_at 238 31 # ｷｬﾝｾﾙ
wait_until_gone '^開く$'

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f x
wait "$pid" || fail "the program ended with status $?"
pid=
echo "the click named $name and previewed it; screenshots in $out/smoke-choosers-*.png"
