#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing:
# one `apt-get update` and one non-interactive `apt-get install` of exactly
# the missing ones. As root it runs apt-get itself; otherwise through sudo;
# without sudo it says what to run and fails. Packages named on the command
# line are added for this run only (what one benchmark needs: `xmp`,
# `sysstat`; the fuzz build's `clang libclang-rt-14-dev`), so the build and
# the tests never depend on them.
set -e
PACKAGES="cmake g++ make pkg-config libsdl2-dev libgtest-dev libgmock-dev \
libbenchmark-dev libpng-dev libdeflate-dev zlib1g-dev libxmp-dev console-data hershey-fonts-data xvfb xauth tmux xdotool"
PACKAGES="$PACKAGES $*"
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
  as_root() { sudo "$@"; }
else
  echo "These Debian packages are missing:$missing" >&2
  echo "Install them as root, then run make again:" >&2
  echo "  apt-get update && apt-get install -y$missing" >&2
  exit 1
fi

echo "Installing:$missing"
as_root apt-get update -q
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
