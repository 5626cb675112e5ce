#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/astronauta "$@"
