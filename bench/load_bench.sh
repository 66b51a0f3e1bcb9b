#!/usr/bin/env bash
# Whole-process load and conversion of a large Shift_JIS CR LF file by
# nomika-conv, beside cat and iconv on the same file in the same run.
#   bench/load_bench.sh [BUILD_DIR] [MEGABYTES]
set -euo pipefail
build=${1:-build}
mb=${2:-256}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
file=$dir/sample.txt
"$build/bench/make_sample" "$file" "$mb" sjis crlf
size=$(stat -c %s "$file")
cat "$file" >/dev/null  # into the page cache

# seconds COMMAND...: best wall time of three runs
seconds() {
  local best=
  for _ in 1 2 3; do
    local t
    /usr/bin/time -f %e -o "$dir/time" "$@" >/dev/null 2>&1
    t=$(tail -1 "$dir/time")
    if [[ -z $best ]] || awk -v a="$t" -v b="$best" 'BEGIN{exit !(a<b)}'; then best=$t; fi
  done
  echo "$best"
}
report() {
  local name=$1 t=$2
  awk -v n="$name" -v s="$size" -v t="$t" \
    'BEGIN{printf "%-36s %6.3f s  %7.2f GB/s\n", n, t, (t > 0 ? s / t / 1e9 : 0)}'
}

echo "file: $((size / 1048576)) MiB Shift_JIS CR LF"
report "cat >/dev/null" "$(seconds cat "$file")"
report "iconv -f CP932 -t UTF-8" "$(seconds iconv -f CP932 -t UTF-8 "$file")"
report "iconv -f CP932 -t EUC-JP" "$(seconds iconv -f CP932 -t EUC-JP "$file")"
report "nomika-conv FILE (load)" "$(seconds "$build/cli/nomika-conv" "$file")"
report "nomika-conv --to euc -o -" "$(seconds "$build/cli/nomika-conv" --to euc -o - "$file")"
report "nomika-conv --to utf8 -o -" "$(seconds "$build/cli/nomika-conv" --to utf8 -o - "$file")"
# Into files of the same folder, as a save writes them.
out=$dir/out.txt
t_cp=$(seconds cp "$file" "$out")
t_iconv=$(seconds iconv -f CP932 -t UTF-8 -o "$out" "$file")
t_utf8=$(seconds "$build/cli/nomika-conv" --to utf8 -o "$out" "$file")
t_euc=$(seconds "$build/cli/nomika-conv" --to euc -o "$out" "$file")
report "cp FILE OUT" "$t_cp"
report "iconv -f CP932 -t UTF-8 -o OUT" "$t_iconv"
report "nomika-conv --to utf8 -o OUT" "$t_utf8"
report "nomika-conv --to euc -o OUT" "$t_euc"
awk -v u="$t_utf8" -v i="$t_iconv" -v e="$t_euc" -v c="$t_cp" 'BEGIN{
  printf "utf8 -o OUT / iconv: %.2f   euc -o OUT / cp: %.2f\n", u / i, e / c}'
rm -f "$out"
peak=$( { /usr/bin/time -v "$build/cli/nomika-conv" "$file" >/dev/null; } 2>&1 |
  awk -F: '/Maximum resident/{gsub(/ /,"",$2); print $2}')
echo "nomika-conv peak resident: $((peak / 1024)) MiB for a $((size / 1048576)) MiB file"
echo "load phases inside the process (best of three, ms):"
for threads in 1 2 4 8; do "$build/bench/load_phases" "$file" "$threads" 3; done
