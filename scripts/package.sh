#!/usr/bin/env bash
# Sets up what packaging needs, builds, and makes the Debian package
# build/nomika_VERSION_ARCH.deb (install it with apt-get install ./build/nomika_*.deb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j "$(nproc)"
cd "$root/build"
cpack -G DEB
