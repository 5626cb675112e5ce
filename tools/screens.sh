#!/usr/bin/env bash
# Draws the screens headless at six window shapes (tall phone, small and wide landscape, 4 : 3,
# ultrawide, square) into docs/screens/: the main menu, its settings panel and the controls' rows
# further down it, the level selector, a level in play (tutorial banner and on-screen controls), a
# level with its pause panel, a level won, and the thanks screen.
#
#   tools/screens.sh [BUILD_DIR] [OUT_DIR]      (defaults: build/dev, docs/screens)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build/dev}"
OUT="${2:-$ROOT/docs/screens}"
GAME="$BUILD/astronauta"
[[ -x "$GAME" ]] || { echo "screens: no game at $GAME (build it first)" >&2; exit 2; }
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One data folder with a few levels played (so the selector stays) and the controls on.
dados="$work/dados"
mkdir -p "$dados"
printf '{"_firstOpen": 1, "lang": "en-US", "som": 1, "musica": 1, "vibracao": 1, "controlesTela": 1}\n' \
  >"$dados/settings.json"
"$GAME" progress save "$dados/fases.gd" 1 5 5 1 >/dev/null
"$GAME" progress save "$dados/fases.gd" 2 4 2 1 >/dev/null
"$GAME" progress save "$dados/fases.gd" 3 4 0 1 >/dev/null
printf '0.5 click toggleConfig\n' >"$work/ajustes.txt"
printf '1.0 key Escape\n' >"$work/pausa.txt"
# The controls' rows: the selection walks down the settings list, which follows it.
awk 'BEGIN { print "0.5 click toggleConfig"; for (i = 1; i <= 14; i++) printf "%.2f key Down\n", 0.9 + i * 0.05 }' \
  >"$work/controles.txt"

shot() {  # name size args...
  local name=$1 size=$2
  shift 2
  local run="$work/run-$name-$size"
  cp -r "$dados" "$run"
  "$GAME" --headless --data-dir "$run" --size "$size" "$@" --screenshot "$OUT/$name-$size.png" >/dev/null 2>&1
}

for size in 720x1280 800x480 1280x720 1024x768 2560x1080 1080x1080; do
  shot menu "$size" --seconds 1.5
  shot settings "$size" --input "$work/ajustes.txt" --seconds 1.6
  shot controls "$size" --input "$work/controles.txt" --seconds 2.4
  shot selector "$size" --scene Fases --seconds 1.5
  shot level "$size" --level "$ROOT/levels/Fase_1.tmj" --seconds 1.5
  shot pause "$size" --level "$ROOT/levels/Fase_1.tmj" --input "$work/pausa.txt" --seconds 1.8
  shot victory "$size" --level "$ROOT/levels/Fase_1.tmj" --input "$ROOT/levels/routes/Fase_1.txt"
  shot thanks "$size" --scene Thanks --seconds 1.5
done
echo "screens: written to $OUT"
