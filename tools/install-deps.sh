#!/usr/bin/env bash
# Installs, idempotently, everything a fresh Debian machine needs to build and test VeyraUI.
set -euo pipefail

packages=(
  cmake ninja-build g++ make
  g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth x11-utils x11-apps xdotool libxdamage1 libgl1-mesa-dri
  fonts-wqy-microhei fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
