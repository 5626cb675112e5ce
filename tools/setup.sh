#!/usr/bin/env bash
# Installs what the game and its tests need on Debian 12, as root or through sudo.
# Usage: tools/setup.sh [--tests | --web]   (--tests adds what only the test suite uses; --web what
# tools/web.sh uses: emscripten, Debian's source packages' tools and headless Chromium)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  fonts-comfortaa fonts-dejavu-core
  librsvg2-bin python3 libvorbis-dev libpng-dev
)
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten dpkg-dev chromium python3-websocket python3-fonttools)
fi
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format-14
             mono-mcs mono-runtime tiled xvfb xauth
             desktop-file-utils appstream dpkg-dev file)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
