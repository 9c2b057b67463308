#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libfmt-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth libgl1-mesa-dri xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
