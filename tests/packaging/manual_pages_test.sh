#!/usr/bin/env bash
# The manual pages, English and Japanese: groff finds nothing to warn about,
# each lists the options that the program's --help prints, and carries the
# version that --version prints. nomika answers both without a display.
#
# usage: manual_pages_test.sh NOMIKA NOMIKA_CONV MAN_DIR
set -euo pipefail
nomika=$1
conv=$2
man_dir=$3
command -v groff >/dev/null || {
  echo "SKIP: groff is not installed" >&2
  exit 77
}
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The options of the items (.TP) of a page's OPTIONS section.
page_options() {
  awk '/^\.SH/ { inside = ($2 == "OPTIONS" || $2 == "オプション") }
       inside && item { print } { item = inside && /^\.TP/ }' "$1" |
    sed 's/\\-/-/g' | grep -oE -- '(^|[ "])-{1,2}[a-z][a-z-]*' | tr -d ' "' | sort -u
}

# The options in the first column of --help's indented lines.
help_options() {
  awk '/^  -/ { sub(/^  /, ""); sub(/  .*/, ""); print }' | grep -oE -- '-{1,2}[a-z][a-z-]*' |
    sort -u
}

# The version at the end of the page's title line.
page_version() { sed -n '1s/^\.TH .* "[^"]* \([^" ]*\)" .*/\1/p' "$1"; }

check() {
  local name=$1 program=$2 help version page options
  # A window would need a display: with none, only an answer before any can pass.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --help) ||
    fail "$name --help failed"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) ||
    fail "$name --version failed"
  local expected="^$name \\(ノミカ\\) [0-9][^ ]*\$"
  [[ $version =~ $expected ]] || fail "$name --version: $version"
  for page in "$man_dir/$name.1" "$man_dir/ja/$name.1"; do
    local warnings
    warnings=$(groff -ww -k -man -z -Tutf8 "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff on $page: $warnings"
    if command -v man >/dev/null; then
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
      [[ -z $warnings ]] || fail "man on $page: $warnings"
    fi
    options=$(page_options "$page")
    [[ -n $options && $options == "$(help_options <<<"$help")" ]] ||
      fail "$page lists $(echo $options), $name --help $(help_options <<<"$help" | xargs)"
    [[ $(page_version "$page") == "${version##* }" ]] ||
      fail "$page is for version $(page_version "$page"), the program is ${version##* }"
  done
}

check nomika "$nomika"
check nomika-conv "$conv"
((failed == 0)) && echo "the manual pages match the programs"
exit "$failed"
