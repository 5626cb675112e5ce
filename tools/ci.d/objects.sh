#!/usr/bin/env bash
# Checks the level maps: each map made by a script under tools/levels/ is what its script makes
# now, and Tiled itself reads every map and writes it back with the same content.
set -euo pipefail
cd "${ROOT:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for script in tools/levels/fase_*.py; do
  [[ -e "$script" ]] || continue
  name=$(basename "$script" .py)
  map="levels/F${name:1}.tmj"
  python3 "$script" "$work/$name.tmj"
  if ! cmp -s "$work/$name.tmj" "$map"; then
    echo "$map is not what $script makes; run: python3 $script" >&2
    exit 1
  fi
done

mkdir -p "$work/levels"
cp -r levels/tilesets "$work/levels/"
for map in levels/Fase_*.tmj; do
  [[ -e "$map" ]] || continue
  cp "$map" "$work/levels/"
  copy="$work/levels/$(basename "$map")"
  QT_QPA_PLATFORM=offscreen tiled --export-map json "$copy" "$copy.out" 2>/dev/null
  python3 - "$copy" "$copy.out" <<'PY'
import json, sys
a, b = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
if a != b:
    keys = sorted(k for k in set(a) | set(b) if a.get(k) != b.get(k))
    sys.exit(f"{sys.argv[1]}: Tiled writes it back differently (keys {keys})")
PY
done
echo "levels: maps match their scripts and survive Tiled"
