#!/usr/bin/env bash
# Sets everything up, builds, and runs the viewer on the user's display:
# scripts/run.sh [OPTIONS] [FILE] (see the README; -s, -j, -e force the
# encoding). Idempotent and quick when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$(nproc)"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset);" >&2
  echo "the headless converter is $root/build/cli/nomika-conv" >&2
  exit 1
fi
exec "$root/build/app/nomika" "$@"
