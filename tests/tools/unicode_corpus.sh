#!/bin/sh
# Builds the Japanese corpus for the Unicode recognition from the manual pages
# on this machine in a temporary folder, measures it with unicode_corpus and
# removes it again. Usage: unicode_corpus.sh path/to/unicode_corpus
set -eu
tool=${1:?usage: unicode_corpus.sh path/to/unicode_corpus}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
n=0
for page in $(find /usr/share/man/ja -type f -name '*.gz' | sort); do
  n=$((n + 1))
  zcat "$page" > "$dir/$n.roff"
done
"$tool" "$dir"/*.roff
