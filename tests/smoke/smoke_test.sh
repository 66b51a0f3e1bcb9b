#!/usr/bin/env bash
# The real program in a real X server (Xvfb): a Japanese sample in each
# encoding must open in a window titled after it and paint the same text,
# and a second start made the way the file manager makes it must hand its
# file to the running program. Screenshots go to OUT_DIR/smoke-*.png.
#
# usage: smoke_test.sh NOMIKA OUT_DIR
set -euo pipefail

source "$(dirname "$0")/xvfb_session.sh"
if [[ ${1:-} != --inside ]]; then
  start_in_xvfb "$0" "$1" "$2" xwininfo import compare identify iconv
fi

nomika=$2
out=$3
work=$4
pids=()
cleanup() { end_programs "${pids[@]}"; }
trap cleanup EXIT

# Waits until a top-level window has exactly this title.
wait_for_title() {
  local title=$1
  for _ in $(seq 100); do
    if xwininfo -root -tree | grep -qF "\"$title\""; then return 0; fi
    sleep 0.2
  done
  xwininfo -root -tree >&2
  fail "no window titled $title"
}

# The same three lines in each encoding, each with its own line ends.
text='日本語のテキストを表示します。
漢字と仮名が入った文章です。
三行目'
printf '%s\n' "$text" | iconv -f UTF-8 -t SHIFT_JIS >"$work/sample-sjis.txt"
printf '%s\n' "$text" | iconv -f UTF-8 -t EUC-JP | sed 's/$/\r/' >"$work/sample-euc.txt"
printf '%s\n' "$text" | iconv -f UTF-8 -t ISO-2022-JP | tr '\n' '\r' >"$work/sample-jis.txt"

for encoding in sjis jis euc; do
  upper=$(tr a-z A-Z <<<"$encoding")
  "$nomika" "$work/sample-$encoding.txt" &
  pid=$!
  pids+=("$pid")
  wait_for_title "ノミカ - SAMPLE-$upper.TXT"
  sleep 1  # the first paint
  shot="$out/smoke-$encoding.png"
  import -window root "$shot"
  colours=$(identify -format %k "$shot")
  ((colours >= 16)) || fail "$shot is blank ($colours colours)"
  if [[ $encoding != euc ]]; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
done

# Decoded alike, the three windows differ only in their indicator panes.
for encoding in jis euc; do
  differing=$(compare -metric AE "$out/smoke-sjis.png" "$out/smoke-$encoding.png" null: 2>&1 || true)
  ((differing < 1500)) || fail "the $encoding window differs from the Shift_JIS one in $differing pixels"
done

# The file manager's start of a second file, while the EUC-JP window runs.
printf '%s\n' "$text" | iconv -f UTF-8 -t SHIFT_JIS >"$work/second.txt"
# As the registered desktop entry starts it.
NOMIKA_SHELL_OPEN=1 "$nomika" "$work/second.txt" &
shell=$!
for _ in $(seq 100); do
  kill -0 "$shell" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$shell" 2>/dev/null && fail "the shell's start did not end"
wait "$shell" || fail "the shell's start ended with status $?"
wait_for_title "ノミカ - SECOND.TXT"
import -window root "$out/smoke-handover.png"
echo "screenshots in $out"
