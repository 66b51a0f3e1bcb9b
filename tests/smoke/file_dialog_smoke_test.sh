#!/usr/bin/env bash
# The real program in a real X server (Xvfb), its open dialog (Qt's own
# chooser with the preview panel) driven with real mouse clicks and keys:
# opened from the menu, the preview shown, a click on a file must put its
# name in the name box and its first lines in the preview; a typed pattern
# must list only its files; a click on a place in the sidebar must enter its
# folder, where a typed relative name previews and opens. Texts are read
# back through the clipboard. Screenshots go to OUT_DIR/smoke-file-dialog-*.png.
#
# The positions are those of the chooser at its own size in this server
# (the window manager-less Xvfb puts it at the top left); every click is
# checked by what it must change.
#
# usage: file_dialog_smoke_test.sh NOMIKA OUT_DIR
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

# The chooser's geometry: X, Y, WIDTH, HEIGHT.
measure() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# click_at DX DY: a click at that point of the measured chooser.
click_at() {
  xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1
  sleep 0.4
}

# The file list's rows (details view): the first row's middle, a row's height.
first_row=70
row_height=18
click_row() { click_at 200 $((first_row + $1 * row_height)); }

# copied KEYS...: the clipboard's text after KEYS.
copied() {
  printf 'nothing' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key --clearmodifiers "$@"
  sleep 0.3
  xclip -o -selection clipboard
}

# The preview's text: a click into it (near the chooser's bottom), all copied.
preview_text() {
  measure "$dialog"
  click_at 200 $((HEIGHT - 40))
  copied ctrl+a ctrl+c
}

samples=$work/samples
mkdir -p "$samples/sub"
printf 'alpha 1 日本語のテキスト\n' | iconv -f UTF-8 -t SHIFT_JIS >"$samples/alpha.txt"
for i in 1 2 3; do printf 'ベータの%d行目\n' "$i"; done | iconv -f UTF-8 -t SHIFT_JIS >"$samples/beta.txt"
printf 'gamma\n' >"$samples/gamma.doc"
beta=$'ベータの1行目\nベータの2行目\nベータの3行目'

cd "$samples" # the open dialog starts in the working folder
"$nomika" "$samples/alpha.txt" &
pid=$!
main=$(wait_for_window '^ノミカ - ALPHA.TXT$')
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+f o # ファイル > 開く
dialog=$(wait_for_window '^開く$')
sleep 1
measure "$dialog"
shrunk=$HEIGHT
click_at 435 $((HEIGHT - 42)) # ﾌﾟﾚﾋﾞｭｰ >>
measure "$dialog"
((HEIGHT > shrunk)) || fail "the chooser did not grow for the preview ($shrunk -> $HEIGHT)"

click_row 1 # beta.txt, below alpha.txt
import -window root "$out/smoke-file-dialog-click.png"
name=$(copied alt+n ctrl+c)
[[ $name == beta.txt ]] || fail "the name box holds '$name' after the click on beta.txt"
preview=$(preview_text)
[[ $preview == "$beta"* ]] || fail "the preview shows '$preview' after the click on beta.txt"

xdotool key --clearmodifiers alt+n
xdotool type --delay 30 '*.doc'
xdotool key --clearmodifiers Return
sleep 0.5
import -window root "$out/smoke-file-dialog-pattern.png"
click_row 0 # gamma.doc, the pattern's only file, before the folder
name=$(copied alt+n ctrl+c)
[[ $name == gamma.doc ]] || fail "after the pattern *.doc the first row is '$name', not gamma.doc"

click_at 55 80 # the home folder's place in the sidebar
sleep 0.5
xdotool key --clearmodifiers alt+n
xdotool type --delay 30 'samples/beta.txt'
sleep 0.5
import -window root "$out/smoke-file-dialog-place.png"
preview=$(preview_text)
[[ $preview == "$beta"* ]] ||
  fail "after the home place, samples/beta.txt previews as '$preview': the place did not enter home"
xdotool key --clearmodifiers alt+n Return
wait_for_window '^ノミカ - BETA.TXT$' >/dev/null
sleep 0.5
import -window root "$out/smoke-file-dialog-opened.png"
echo "a click named beta.txt and previewed it, *.doc listed gamma.doc, the home place opened samples/beta.txt; screenshots in $out/smoke-file-dialog-*.png"
