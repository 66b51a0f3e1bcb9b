#!/usr/bin/env bash
# Sets everything up, builds, and runs the newest program: for now the
# headless converter nomika-conv (arguments are passed on; without arguments
# it shows a sample). Idempotent and quick when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$(nproc)"
if [[ -x $root/build/cli/nomika-conv ]]; then
  if (($#)); then
    exec "$root/build/cli/nomika-conv" "$@"
  fi
  sample=$(mktemp -d)/sample.txt
  printf '\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n' >"$sample"
  exec "$root/build/cli/nomika-conv" "$sample"
fi
echo "nothing to run yet: the test suite is scripts/test.sh" >&2
