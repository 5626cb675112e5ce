#!/usr/bin/env bash
# Measures a level in a window, the way tools/measure_menu.sh measures the menu: the time from
# the start to the level's first frame, the resident memory while it is played, its frame rate
# and CPU against a bare SDL2 window drawing 300 sprites in the same run, and the scene change
# from the level selector into level 1 (the selector opens it by itself on a fresh game). Runs
# under Xvfb with SDL's software renderer (see tools/measure/common.sh).
#
#   tools/measure_level.sh [BUILD_DIR] [LEVEL]     (default: build/dev, levels/Fase_1.tmj)
#
# While sampling, the level's route (levels/routes/<level>.txt) plays it, so the camera, the
# astronaut and the enemies move as in play. Environment: SECONDS_TO_SAMPLE (default 10), SIZE
# (default 1280x800), STARTS (default 5: first-frame and scene-change times are medians).
# Exits 1 when a goal is missed: first frame within 150 ms, under 64 MiB resident, no more
# frames per second than the display's 60, CPU no more than 1.5 times the bare window's, and
# the level's first frame within 100 ms of the end of the scene change's wait.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build/dev}"
LEVEL="${2:-$ROOT/levels/Fase_1.tmj}"
GAME="$BUILD/astronauta"
SIZE="${SIZE:-1280x800}"
NAME=measure_level
# shellcheck source=tools/measure/common.sh
source "$ROOT/tools/measure/common.sh"
[[ -f "$LEVEL" ]] || fail "no level at $LEVEL"
ROUTE="$(dirname "$LEVEL")/routes/$(basename "$LEVEL" .tmj).txt"
route=()
[[ -f "$ROUTE" ]] && route=(--input "$ROUTE")

first_frames --level "$LEVEL"

rm -rf "$WORK/data" && mkdir -p "$WORK/data"
sample game "$GAME" --data-dir "$WORK/data" --size "$SIZE" --level "$LEVEL" "${route[@]}"
game_cpu=$CPU game_fps=$FPS rss_mib=$(mib "$RSS")
grep "^error:" "$WORK/game.log" | grep -qv "AUDIO DEVICE" && { echo "$NAME: the level logged errors:" >&2; grep "^error:" "$WORK/game.log" | grep -v "AUDIO DEVICE" >&2; }
sample_bare

# The scene change: from a fresh game the level selector opens level 1 through the transition
# (its exit animation and wait, then the load). The presents around the load are the two
# longest consecutive frames; from the present before the frame that loads to the level's
# first present is at most one display frame more than from the end of the wait.
export MEASURE_EVERY_PRESENT=1
change_all=()
for s in $(seq "$STARTS"); do
  rm -rf "$WORK/data" && mkdir -p "$WORK/data"
  export MEASURE_PRESENTS="$WORK/change_$s.txt"
  LD_PRELOAD="$WORK/present_shim.so" "$GAME" --data-dir "$WORK/data" --size "$SIZE" --scene Fases --seconds 4 \
    >"$WORK/change.log" 2>&1 || true
  change_all+=($(awk 'NR > 3 {t[NR] = $2} END {
      best = 0
      for (k = 5; k < NR; ++k) if (t[k + 1] - t[k - 1] > best) best = t[k + 1] - t[k - 1]
      printf "%d", best / 1e6 }' "$MEASURE_PRESENTS"))
done
unset MEASURE_EVERY_PRESENT
change_ms=$(median "${change_all[@]}")

cpu_ratio=$(ratio "$game_cpu" "$BARE_CPU")
ok_first=$([[ "$FIRST_MS" -le 150 ]] && echo 1 || echo 0)
ok_rss=$(awk -v m="$rss_mib" 'BEGIN {print (m < 64) ? 1 : 0}')
ok_fps=$(awk -v f="$game_fps" 'BEGIN {print (f != "?" && f <= 61) ? 1 : 0}')
ok_cpu=$(awk -v r="$cpu_ratio" 'BEGIN {print (r != "inf" && r <= 1.5) ? 1 : 0}')
ok_change=$([[ "$change_ms" -le 100 ]] && echo 1 || echo 0)

echo "$(basename "$LEVEL") at ${SIZE}, software renderer under Xvfb, ${SAMPLE} s samples${route:+, played by its route}"
printf '  first frame after start   %6s ms   (goal 150 ms)   %s   (median of %s starts: %s)\n' "$FIRST_MS" "$(verdict "$ok_first")" "$STARTS" "${FIRST_ALL[*]}"
printf '  resident memory, level    %6s MiB  (goal < 64 MiB) %s   (bare window %s MiB)\n' "$rss_mib" "$(verdict "$ok_rss")" "$BARE_MIB"
printf '  frame rate, level         %6s /s   (goal <= 60)    %s   (bare window %s /s)\n' "$game_fps" "$(verdict "$ok_fps")" "$BARE_FPS"
printf '  CPU, level                %6s %%\n' "$game_cpu"
printf '  CPU, bare window          %6s %%    300 sprites\n' "$BARE_CPU"
printf '  level / bare              %6s      (goal <= 1.5)   %s\n' "$cpu_ratio" "$(verdict "$ok_cpu")"
printf '  selector to level         %6s ms   (goal 100 ms)   %s   (median of %s: %s)\n' "$change_ms" "$(verdict "$ok_change")" "$STARTS" "${change_all[*]}"
[[ "$ok_first$ok_rss$ok_fps$ok_cpu$ok_change" == 11111 ]]
