#!/usr/bin/env bash
# The asset build is deterministic: drawing every atlas and making every sound again from the
# same sources gives the same bytes as the CI build did.
set -euo pipefail
cd "$ROOT"
built="$ROOT/build/ci/assets"
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
python3 tools/art/build_art.py list --art art | xargs -P "${JOBS:-4}" -I{} \
  python3 tools/art/build_art.py atlas {} --art art --out "$again" --work "$again/work"
python3 tools/art/build_art.py index --art art --out "$again"
build/ci/astro_audio sfx art/audio/efeitos.json "$again/sounds" >/dev/null
build/ci/astro_audio music art/audio/musica_menu.json "$again/music/menu.ogg" >/dev/null
build/ci/astro_audio music art/audio/musica_fase.json "$again/music/fase.ogg" >/dev/null
status=0
for dir in sprites sounds music; do
  if ! diff -rq "$built/$dir" "$again/$dir"; then
    echo "art: a second build of assets/$dir differs from the first" >&2
    status=1
  fi
done
# The maps' tilesets are copies of the drawn ones (tools/levels/tilesets.sh makes them).
for tsj in "$again"/sprites/tiles_*.tsj; do
  name=$(basename "$tsj" .tsj)
  for f in "$name.tsj" "$name-64.png"; do
    if ! cmp -s "$again/sprites/$f" "levels/tilesets/$f"; then
      echo "art: levels/tilesets/$f differs from the drawn tileset; run tools/levels/tilesets.sh" >&2
      status=1
    fi
  done
done
[[ $status -eq 0 ]] && echo "art: assets rebuilt byte for byte"
exit $status
