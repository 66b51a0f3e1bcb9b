#!/usr/bin/env bash
# The real program in a real X server (Xvfb), driven with real keys: Ctrl+O,
# a typed path, the preview shown (the dialog grows), "正しく表示されていない"
# checked and OK; the encoding inquiry then asks, EUC is chosen, and the
# EUC-JP file opens under its name. Screenshots of the grown dialog, the
# inquiry and the opened text go to OUT_DIR/smoke-open-*.png.
#
# usage: open_smoke_test.sh NOMIKA OUT_DIR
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

height_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$HEIGHT"
}

# Qt's completer lists the typed name's matches in a popup that takes Tab;
# Escape closes the popup alone, so it is pressed only once one is up (the
# program's main window and the dialog are its other windows).
close_completion() {
  for _ in $(seq 10); do
    if (($(xdotool search --onlyvisible --class nomika | wc -l) > 2)); then
      xdotool key Escape
      sleep 0.3
      return
    fi
    sleep 0.2
  done
}

for i in $(seq 100); do printf '%d行目: 日本語のテキストです。\n' "$i"; done |
  iconv -f UTF-8 -t EUC-JP >"$work/sample.txt"

"$nomika" &
pid=$!
main=$(wait_for_window '^ノミカ')
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+o
dialog=$(wait_for_window '^開く$')
sleep 0.5
xdotool type --delay 20 "$work/sample.txt"
close_completion
shrunk=$(height_of "$dialog")
# From the name box: Open, Cancel and the types, then the preview button.
xdotool key --delay 50 Tab Tab Tab Tab space
sleep 0.5
grown=$(height_of "$dialog")
((grown > shrunk)) || fail "the dialog did not grow for the preview ($shrunk -> $grown)"
import -window root "$out/smoke-open-preview.png"

xdotool key --clearmodifiers alt+b
sleep 0.3
import -window root "$out/smoke-open-checked.png"
xdotool key --clearmodifiers Return
inquiry=$(wait_for_window '^エンコーディングの問い合わせ$')
sleep 0.5
import -window root "$out/smoke-open-inquiry.png"
xdotool windowfocus --sync "$inquiry"
xdotool key --clearmodifiers alt+e
sleep 0.3
xdotool key --clearmodifiers Return
wait_for_window '^ノミカ - SAMPLE.TXT$' >/dev/null
sleep 1
import -window root "$out/smoke-open-text.png"
echo "the dialog grew from $shrunk to $grown pixels; screenshots in $out/smoke-open-*.png"
