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
  printf '\xa4\xb3\xa4\xf3\xa4\xcb\xa4\xc1\xa4\xcf\xa1\xa2\xc0\xa4\xb3\xa6\xa1\xa3\n' >"$sample"
  exec "$root/build/cli/nomika-conv" "$sample"
fi
echo "nothing to run yet: the test suite is scripts/test.sh" >&2
