#!/usr/bin/env bash
# The Debian package, made from this build: apt-get's simulation would
# install it here, lintian finds no error (its warnings are shown), the
# desktop entry, the metainfo and the manual pages pass their checkers, and
# the programs unpacked into a temporary root (never installed into this
# system) run: nomika-conv on a sample, the viewer offscreen, registering no
# desktop entry of its own, and the viewer on a private X server, where its
# window is titled after the file and F1 opens the installed help file.
#
# usage: package_test.sh BUILD_DIR OUT_DIR
set -euo pipefail

if [[ ${1:-} == --inside ]]; then
  mode=inside
  root=$2 work=$3 out=$4
else
  mode=outside
  build=$(realpath "$1")
  out=$(realpath "$2")
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for TEST...: until the test command succeeds, for up to ten seconds.
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# In the X server: the window's title, and F1 with a stand-in for xdg-open.
inside() {
  local record=$work/opened.txt window
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$record" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  PATH="$work/bin:$PATH" "$root/usr/bin/nomika" "$work/sample.txt" &
  viewer=$!
  trap 'kill "$viewer" 2>/dev/null || true' EXIT
  window=
  find_window() { window=$(xdotool search --name '^ノミカ - SAMPLE.TXT$' 2>/dev/null | head -n 1); }
  wait_for find_window || fail "the installed viewer shows no window titled after the file"
  sleep 1
  import -window root "$out/package-viewer.png"
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers F1
  wait_for test -s "$record" || fail "F1 opened nothing"
  local opened
  opened=$(head -n 1 "$record")
  [[ $opened == "file://$root/usr/share/nomika/nomika.html#context-"* ]] ||
    fail "F1 opened $opened, not the installed help file"
}
if [[ $mode == inside ]]; then
  inside
  exit 0
fi

for tool in apt-get cpack dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli groff \
  iconv xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/home/config" "$work/home/data" "$work/home/runtime"
chmod 700 "$work/home/runtime"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/deb/nomika_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no package made"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "dependencies: $depends"
version=$(dpkg-deb -f "$deb" Version)
# What apt-get would do here with the package; a simulation changes nothing.
apt-get -s --no-install-recommends install "$deb" >"$work/apt.log" 2>&1 &&
  grep -q '^Inst nomika ' "$work/apt.log" || fail "apt-get cannot install it: $(tail "$work/apt.log")"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian found errors"
}
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/lintian: /' || true

root=$work/root
dpkg -x "$deb" "$root"
entry=$root/usr/share/applications/NOMIKA.desktop
checked=$(desktop-file-validate "$entry" 2>&1) && [[ -z $checked ]] ||
  fail "desktop-file-validate: $checked"
grep -qx 'MimeType=text/plain;' "$entry" || fail "the entry is not for text/plain"
grep -qx 'Exec=env NOMIKA_SHELL_OPEN=1 /usr/bin/nomika %f' "$entry" || fail "Exec: $(grep Exec "$entry")"
appstreamcli validate --no-net --strict "$root"/usr/share/metainfo/*.metainfo.xml >"$work/as.log" 2>&1 ||
  fail "appstreamcli: $(cat "$work/as.log")"
for size in 16 32 48 128; do
  [[ $(file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/nomika.png") == \
    "PNG image data, $size x $size,"* ]] || fail "no $size x $size icon"
done
pages=("$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/ja/man1/*.1.gz)
((${#pages[@]} == 4)) || fail "manual pages: ${pages[*]}"
for page in "${pages[@]}"; do
  warnings=$(zcat "$page" | groff -ww -k -man -z -Tutf8 2>&1)
  [[ -z $warnings ]] || fail "groff on $page: $warnings"
done

# The converter on a sample, and a converted copy.
printf '日本語のテキストを表示します。\n漢字と仮名が入った文章です。\n三行目\n' |
  iconv -f UTF-8 -t EUC-JP >"$work/sample.txt"
report=$("$root/usr/bin/nomika-conv" "$work/sample.txt")
[[ $report == "$work/sample.txt: EUC-JP sure LF lines=3 kana=0" ]] || fail "nomika-conv: $report"
"$root/usr/bin/nomika-conv" --to sjis -o "$work/copy.txt" "$work/sample.txt" >/dev/null
iconv -f EUC-JP -t SHIFT_JIS "$work/sample.txt" | sed 's/$/\r/' | cmp -s - "$work/copy.txt" ||
  fail "nomika-conv's Shift_JIS copy differs"
[[ $("$root/usr/bin/nomika" --version) == "nomika (ノミカ) $version" ]] || fail "nomika --version"

# The viewer offscreen, in a home of its own: it registers as the default
# for text/plain where none is set, but with the installed entry, not its own.
home=$work/home
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime
QT_QPA_PLATFORM=offscreen "$root/usr/bin/nomika" "$work/sample.txt" 2>"$work/viewer.log" &
viewer=$!
trap 'kill "$viewer" 2>/dev/null || true; rm -rf "$work"' EXIT
wait_for test -S "$home/runtime/nomika-system" -a -f "$home/config/mimeapps.list" ||
  fail "the installed viewer did not start: $(cat "$work/viewer.log")"
grep -qx 'text/plain=NOMIKA.desktop' "$home/config/mimeapps.list" || fail "no default for text/plain"
[[ ! -e $home/data/applications/NOMIKA.desktop ]] || fail "the installed viewer wrote its own entry"
# A start by the file manager hands its file over and ends.
NOMIKA_SHELL_OPEN=1 QT_QPA_PLATFORM=offscreen timeout 10 "$root/usr/bin/nomika" "$work/sample.txt" \
  2>>"$work/viewer.log" || fail "the second start did not hand its file over"
kill -0 "$viewer" 2>/dev/null || fail "the installed viewer ended"
kill "$viewer"
wait "$viewer" 2>/dev/null || true

env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 800x600x24" "$0" --inside "$root" "$work" "$out"
echo "package $(basename "$deb") made, checked and run"
