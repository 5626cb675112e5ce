#!/usr/bin/env bash
# Checks the level maps: Tiled itself reads every map and writes it back with the same content.
# The maps are the level designer's files; no script owns them (tools/levels/ only drafts).
set -euo pipefail
cd "${ROOT:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
echo "levels: every map survives Tiled"
