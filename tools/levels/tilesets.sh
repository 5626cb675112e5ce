#!/usr/bin/env bash
# Copies the Tiled tilesets the art build draws (assets/sprites/tiles_<place>.tsj and its
# 64-pixel image) into levels/tilesets/, where the maps find them. Run it after changing the
# tiles; tools/ci.d/art.sh checks that the copies match the art.
#
#   tools/levels/tilesets.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
sprites="${1:-build}/assets/sprites"
[[ -d "$sprites" ]] || { echo "tilesets: no $sprites; build the art first" >&2; exit 1; }
n=0
for tsj in "$sprites"/tiles_*.tsj; do
  name=$(basename "$tsj" .tsj)
  cp "$tsj" levels/tilesets/
  cp "$sprites/$name-64.png" levels/tilesets/
  n=$((n + 1))
done
echo "tilesets: $n tilesets copied into levels/tilesets/"
