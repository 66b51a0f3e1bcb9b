#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: a normal build, one with
# AddressSanitizer + UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time each. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)
fuzz_seconds=${NOMIKA_FUZZ_SECONDS:-20}

echo "== format (.clang-format)"
scripts/check_format.sh

echo "== normal build"
cmake -S . -B build -G Ninja -DNOMIKA_TESTS=ON -DNOMIKA_WERROR=ON -DNOMIKA_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DNOMIKA_TESTS=ON -DNOMIKA_WERROR=ON -DNOMIKA_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets (${fuzz_seconds} s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNOMIKA_FUZZ=ON -DNOMIKA_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
pids=()
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [[ -x $fuzzer ]] || continue
  name=$(basename "$fuzzer")
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=4096 -print_final_stats=0 "$corpus" \
    >"build-fuzz/$name.log" 2>&1 &
  pids+=("$!:$name")
done
fuzz_failed=0
for entry in "${pids[@]}"; do
  if wait "${entry%%:*}"; then
    echo "fuzz ${entry#*:}: ok"
  else
    echo "fuzz ${entry#*:}: FAILED"; tail -40 "build-fuzz/${entry#*:}.log"; fuzz_failed=1
  fi
done
((fuzz_failed == 0)) || exit 1
echo "all tests passed"
