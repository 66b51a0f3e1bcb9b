#!/usr/bin/env bash
# Installs the Debian packages a kind of work needs; does nothing when all
# are there.
#   scripts/setup.sh run      building and running the viewer (scripts/run.sh);
#                             without a display also Xvfb and x11vnc
#   scripts/setup.sh package  that, and building the Debian package
#   scripts/setup.sh test     all of it, and the tests, the benchmarks and the
#                             checks of the package (scripts/test.sh)
set -euo pipefail

RUN=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  qt6-translations-l10n
)
# A private display for the viewer, served over VNC.
HEADLESS=(xvfb xauth x11vnc)
PACKAGE=(dpkg-dev file)
TEST=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format python3
  time
  x11-utils imagemagick xdotool xclip iproute2
  lintian desktop-file-utils appstream man-db groff-base
)

kind=${1:-test}
case $kind in
  run) packages=("${RUN[@]}") ;;
  package) packages=("${RUN[@]}" "${PACKAGE[@]}") ;;
  test) packages=("${RUN[@]}" "${HEADLESS[@]}" "${PACKAGE[@]}" "${TEST[@]}") ;;
  *)
    echo "usage: scripts/setup.sh run|package|test" >&2
    exit 2
    ;;
esac
if [[ $kind == run && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  packages+=("${HEADLESS[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
