#!/usr/bin/env bash
# The README's gallery of the levels: every level picture in docs/levels/ is shown there, every
# picture it shows exists, and once all fourteen level maps are in, every level has its picture.
set -euo pipefail
cd "${ROOT:-$(dirname "$0")/../..}"
shopt -s nullglob
faults=0
for png in docs/levels/Fase_*.png; do
  if ! grep -qF "($png)" README.md; then
    echo "gallery: $png is not shown in the README's gallery" >&2
    faults=$((faults + 1))
  fi
done
while read -r png; do
  if [[ ! -f "$png" ]]; then
    echo "gallery: the README shows $png, which does not exist" >&2
    faults=$((faults + 1))
  fi
done < <(grep -oE 'docs/levels/[^)[:space:]]+\.png' README.md | sort -u)
maps=(levels/Fase_*.tmj)
if [[ ${#maps[@]} -ge 14 ]]; then
  for n in $(seq 1 14); do
    if [[ ! -f "docs/levels/Fase_$n.png" ]]; then
      echo "gallery: level $n has no picture docs/levels/Fase_$n.png" >&2
      faults=$((faults + 1))
    fi
  done
fi
if [[ $faults -gt 0 ]]; then exit 1; fi
echo "gallery: $(grep -oE 'docs/levels/Fase_[0-9]+\.png' README.md | sort -u | wc -l) level pictures in the README"
