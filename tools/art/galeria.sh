#!/usr/bin/env bash
# The places' gallery and the README's showcase, photographed by the game itself, headless:
# docs/lugares/<place>.png from each showcase map levels/test/lugar_<place>.tmj (its landmark in
# view), and docs/screenshot-vitrine.png from levels/test/vitrine.tmj. Run it after changing the
# art or a showcase map; docs/places.md shows the pictures.
#
#   tools/art/galeria.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/astronauta"
[[ -x "$game" ]] || { echo "galeria: no $game; build the game first" >&2; exit 1; }
mkdir -p docs/lugares
n=0
for map in levels/test/lugar_*.tmj; do
  place=$(basename "$map" .tmj)
  place=${place#lugar_}
  # frame 100: the level's opening transition is over, the astronaut stands at the start
  env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --level "$map" --screenshot "docs/lugares/$place.png" \
    --at-frame 100 --size 960x540 >/dev/null 2>&1
  n=$((n + 1))
done
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --level levels/test/vitrine.tmj \
  --screenshot docs/screenshot-vitrine.png --at-frame 100 --size 1920x1080 >/dev/null 2>&1
echo "galeria: $n places in docs/lugares/ and the showcase docs/screenshot-vitrine.png"
