#!/usr/bin/env bash
# The game as players get it: installs the CI build into a temporary prefix and builds its
# Debian package, unpacks that with dpkg-deb, and plays level 1's route from both trees (each a
# folder that is not the build), then checks the desktop entry and the AppStream file.
set -euo pipefail
cd "${ROOT:?}"
build=build/ci
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DASTRO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${JOBS:-4}" --target astronauta astro_icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >/dev/null
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/astronauta_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"

fields=$(dpkg-deb -f "$deb" Section Depends)
echo "$fields" | grep -q '^Section: games$' || { echo "package: section is not games: $fields" >&2; exit 1; }
echo "$fields" | grep -q 'libsdl2' || { echo "package: no shared-library dependencies: $fields" >&2; exit 1; }

play() {  # play TREE BINARY: level 1's route from the tree's own level, route and assets
  local tree=$1 binary=$2 state="$1.state.json"
  # A saved game as the level selector leaves it, written by the packaged binary itself.
  mkdir -p "$tree.data"
  "$binary" progress save "$tree.data/fases.gd" 1 5 0 1 >/dev/null
  # From a folder that holds no build and no sources, under a name the build never used.
  (cd "$work" && "$binary" --headless --data-dir "$tree.data" --level "$tree/share/astronauta/levels/Fase_1.tmj" \
    --input "$tree/share/astronauta/levels/routes/Fase_1.txt" --seconds 40 --state "$state" 2>"$tree.log")
  python3 - "$state" "$tree" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
if not (s.get("panels", {}).get("panelWin") and s["level"]["estrelasPegas"] == s["level"]["estrelasNaFase"]):
    sys.exit(f"package: level 1's route does not win from {sys.argv[2]}: {s.get('panels')} {s.get('level')}")
PY
  if grep -q "^error:" "$tree.log"; then
    echo "package: the run from $tree logged errors:" >&2
    grep "^error:" "$tree.log" >&2
    exit 1
  fi
}
mv "$work/installed" "$work/moved-install"  # an installed tree still runs once moved
play "$work/moved-install" "$work/moved-install/bin/astronauta"
play "$work/unpacked/usr" "$work/unpacked/usr/bin/astronauta"

desktop-file-validate "$work/unpacked/usr/share/applications/com.kovani.astronauta.desktop"
appstreamcli validate --no-net --explain "$work/unpacked/usr/share/metainfo/com.kovani.astronauta.metainfo.xml" >/dev/null
for size in 16 32 48 64 128 256; do
  [[ -f "$work/unpacked/usr/share/icons/hicolor/${size}x${size}/apps/com.kovani.astronauta.png" ]] ||
    { echo "package: no ${size}x${size} icon" >&2; exit 1; }
done
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1)) installs, unpacks and wins level 1 from both trees"
