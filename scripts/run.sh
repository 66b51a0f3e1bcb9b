#!/usr/bin/env bash
# Sets everything up, builds, and runs the viewer on the user's display:
# scripts/run.sh [OPTIONS] [FILE] (see the README; -s, -j, -e force the
# encoding). Idempotent and quick when nothing changed. Without a display
# (DISPLAY and WAYLAND_DISPLAY unset) the viewer runs on a private display
# served by VNC on the loopback address only (scripts/vnc_session.sh).
#
# NOMIKA_BINARY=PROGRAM runs that program as the viewer, without setting up
# or building anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
nomika=${NOMIKA_BINARY:-$root/build/app/nomika}
if [[ -z ${NOMIKA_BINARY:-} ]]; then
  "$root/scripts/setup.sh" run
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" -j "$(nproc)"
fi
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  exec "$nomika" "$@"
fi
echo "the headless converter is $root/build/cli/nomika-conv"
exec "$root/scripts/vnc_session.sh" "$nomika" "$@"
