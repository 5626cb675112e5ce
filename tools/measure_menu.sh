#!/usr/bin/env bash
# Measures the main menu in a window: the time from the start to the menu's first frame, the
# resident memory in the menu, and the menu's idle CPU against a bare SDL2 window drawing 300
# sprites at the same frame rate. Runs under Xvfb with SDL's software renderer
# (see tools/measure/common.sh; tools/measure_level.sh does the same for a level).
#
#   tools/measure_menu.sh [BUILD_DIR]        (default: build/dev)
#
# Environment: SECONDS_TO_SAMPLE (default 10), SIZE (default 1280x800), STARTS (default 5: the
# first-frame time is the median over that many starts).
# Exits 1 when a goal is missed: first frame within 120 ms, under 48 MiB resident, CPU no more
# than 1.2 times the bare window's.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build/dev}"
GAME="$BUILD/astronauta"
SIZE="${SIZE:-1280x800}"
NAME=measure_menu
# shellcheck source=tools/measure/common.sh
source "$ROOT/tools/measure/common.sh"

first_frames

# The game again, from a fresh data folder, left in its main menu; then the bare window.
rm -rf "$WORK/data" && mkdir -p "$WORK/data"
sample game "$GAME" --data-dir "$WORK/data" --size "$SIZE"
game_cpu=$CPU game_fps=$FPS rss_mib=$(mib "$RSS")
grep -q "GOOGLEPLAY IniciaPlayGames" "$WORK/game.log" ||
  { echo "$NAME: the game did not open its main menu; its log:" >&2; cat "$WORK/game.log" >&2; exit 1; }
sample_bare

cpu_ratio=$(ratio "$game_cpu" "$BARE_CPU")
ok_first=$([[ "$FIRST_MS" -le 120 ]] && echo 1 || echo 0)
ok_rss=$(awk -v m="$rss_mib" 'BEGIN {print (m < 48) ? 1 : 0}')
ok_cpu=$(awk -v r="$cpu_ratio" 'BEGIN {print (r != "inf" && r <= 1.2) ? 1 : 0}')

echo "main menu at ${SIZE}, software renderer under Xvfb, ${SAMPLE} s samples"
printf '  first frame after start   %6s ms   (goal 120 ms)   %s   (median of %s starts: %s)\n' "$FIRST_MS" "$(verdict "$ok_first")" "$STARTS" "${FIRST_ALL[*]}"
printf '  second frame (pictures)   %6s ms                          (median: %s)\n' "$SECOND_MS" "${SECOND_ALL[*]}"
printf '  resident memory in menu   %6s MiB  (goal < 48 MiB) %s\n' "$rss_mib" "$(verdict "$ok_rss")"
printf '  idle CPU, menu            %6s %%    at %s frames/s\n' "$game_cpu" "$game_fps"
printf '  idle CPU, bare window     %6s %%    at %s frames/s, %s MiB, 300 sprites\n' "$BARE_CPU" "$BARE_FPS" "$BARE_MIB"
printf '  menu / bare               %6s      (goal <= 1.2)   %s\n' "$cpu_ratio" "$(verdict "$ok_cpu")"
[[ "$ok_first$ok_rss$ok_cpu" == 111 ]]
