#!/usr/bin/env bash
# Measures the main menu in a window: the time from the start to the menu's first frame, the
# resident memory in the menu, and the menu's idle CPU against a bare SDL2 window drawing 300
# sprites at the same frame rate. Runs under Xvfb with SDL's software renderer.
#
#   tools/measure_menu.sh [BUILD_DIR]        (default: build/dev)
#
# Environment: SECONDS_TO_SAMPLE (default 10), SIZE (default 1280x800), STARTS (default 5: the
# first-frame time is the median over that many starts).
# Exits 1 when a goal is missed: first frame within 120 ms, under 48 MiB resident, CPU no more
# than 1.2 times the bare window's.
#
# SDL_FRAMEBUFFER_ACCELERATION=0 keeps the software renderer in software all the way: without
# it SDL 2.26 on X11 copies each frame through an OpenGL texture, which with Mesa's software GL
# loads LLVM (some 55 MiB) and measures Mesa rather than the game. Both programs run alike.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build/dev}"
GAME="$BUILD/astronauta"
SAMPLE="${SECONDS_TO_SAMPLE:-10}"
SIZE="${SIZE:-1280x800}"
WIDTH="${SIZE%x*}"
HEIGHT="${SIZE#*x}"
WARMUP=3

[[ -x "$GAME" ]] || { echo "measure_menu: no game at $GAME (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "measure_menu: Xvfb is not installed" >&2; exit 2; }
command -v cc >/dev/null || { echo "measure_menu: no C compiler (cc)" >&2; exit 2; }

WORK="$(mktemp -d /tmp/measure_menu.XXXXXX)"
XVFB_PID=""
RUN_PID=""
cleanup() {
  [[ -n "$RUN_PID" ]] && kill "$RUN_PID" 2>/dev/null && wait "$RUN_PID" 2>/dev/null
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A shim loaded into the game: it writes the wall-clock time of the first two presented frames,
# and then every 30 presents the count and the time, without touching anything else.
cat >"$WORK/present_shim.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
typedef struct SDL_Renderer SDL_Renderer;
static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}
void SDL_RenderPresent(SDL_Renderer *r) {
  static void (*real)(SDL_Renderer *) = 0;
  static long long frames = 0;
  if (!real) real = (void (*)(SDL_Renderer *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  ++frames;
  if (frames <= 2 || frames % 30 == 0) {
    const char *path = getenv("MEASURE_PRESENTS");
    FILE *f = path ? fopen(path, frames == 1 ? "w" : "a") : 0;
    if (f) {
      fprintf(f, "%lld %lld\n", frames, now_ns());
      fclose(f);
    }
  }
}
EOF

# The bare window: 300 alpha-blended 64x64 sprites bouncing about, presented at the display's
# rate (vsync, and a sleep when the present does not wait, the same rule as the game's loop).
cat >"$WORK/bare.c" <<'EOF'
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  int w = argc > 1 ? atoi(argv[1]) : 1280, h = argc > 2 ? atoi(argv[2]) : 800;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer *ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) return 1;
  SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  Uint32 *px = (Uint32 *)s->pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int dx = x - 32, dy = y - 32, d = dx * dx + dy * dy;
      Uint32 a = d < 900 ? 255 : d < 1024 ? 128 : 0;
      px[y * 64 + x] = (a << 24) | ((Uint32)(128 + x * 2) << 16) | ((Uint32)(96 + y * 2) << 8) | 200u;
    }
  SDL_Texture *tex = SDL_CreateTextureFromSurface(ren, s);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(s);
  enum { N = 300 };
  float x[N], y[N], vx[N], vy[N];
  srand(1);
  for (int i = 0; i < N; ++i) {
    x[i] = (float)(rand() % (w - 64)); y[i] = (float)(rand() % (h - 64));
    vx[i] = (float)(rand() % 200 - 100) / 60.0f; vy[i] = (float)(rand() % 200 - 100) / 60.0f;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(ren, &info);
  int vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode;
  int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  Uint64 period = SDL_GetPerformanceFrequency() / (Uint64)refresh;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(ren, 10, 12, 30, 255);
    SDL_RenderClear(ren);
    for (int i = 0; i < N; ++i) {
      x[i] += vx[i]; y[i] += vy[i];
      if (x[i] < 0 || x[i] > w - 64) vx[i] = -vx[i];
      if (y[i] < 0 || y[i] > h - 64) vy[i] = -vy[i];
      SDL_FRect d = {x[i], y[i], 64, 64};
      SDL_RenderCopyF(ren, tex, NULL, &d);
    }
    SDL_RenderPresent(ren);
    Uint64 spent = SDL_GetPerformanceCounter() - start;
    if ((!vsync || spent < period / 2) && spent < period)
      SDL_Delay((Uint32)((period - spent) * 1000 / SDL_GetPerformanceFrequency()));
  }
}
EOF

cc -O2 -shared -fPIC -o "$WORK/present_shim.so" "$WORK/present_shim.c" -ldl
# shellcheck disable=SC2046
cc -O2 -o "$WORK/bare" "$WORK/bare.c" $(pkg-config --cflags --libs sdl2)

# A display of our own.
DISPLAY_NUMBER=""
for n in $(seq 91 140); do
  if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then DISPLAY_NUMBER=$n; break; fi
done
[[ -n "$DISPLAY_NUMBER" ]] || { echo "measure_menu: no free X display" >&2; exit 2; }
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ]] && break; sleep 0.1; done
export DISPLAY=":$DISPLAY_NUMBER" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
fps_of() {  # frames per second between the first and the last line of a presents file
  awk 'NR == 1 {f0 = $1; t0 = $2} {f = $1; t = $2} END {if (t > t0) printf "%.1f", (f - f0) / ((t - t0) / 1e9); else print "?"}' "$1"
}
clk_tck=$(getconf CLK_TCK)

# The time to the first frame, over several starts from a fresh data folder each (the median
# is the figure; one start alone swings with whatever else the machine is doing).
STARTS="${STARTS:-5}"
first_all=()
second_all=()
for s in $(seq "$STARTS"); do
  rm -rf "$WORK/data" && mkdir -p "$WORK/data"
  export MEASURE_PRESENTS="$WORK/first_$s.txt"
  start_ns=$(date +%s%N)
  LD_PRELOAD="$WORK/present_shim.so" "$GAME" --data-dir "$WORK/data" --size "$SIZE" >"$WORK/game.log" 2>&1 &
  RUN_PID=$!
  for _ in $(seq 200); do [[ -s "$MEASURE_PRESENTS" && $(wc -l <"$MEASURE_PRESENTS") -ge 2 ]] && break; sleep 0.01; done
  kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
  [[ -s "$MEASURE_PRESENTS" ]] || { echo "measure_menu: the game drew nothing; its log:" >&2; cat "$WORK/game.log" >&2; exit 1; }
  first_ns=$(head -1 "$MEASURE_PRESENTS" | awk '{print $2}')
  second_ns=$(sed -n 2p "$MEASURE_PRESENTS" | awk '{print $2}')
  first_all+=($(( (first_ns - start_ns) / 1000000 )))
  second_all+=($(( (${second_ns:-$first_ns} - start_ns) / 1000000 )))
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
first_ms=$(median "${first_all[@]}")
second_ms=$(median "${second_all[@]}")

# The game again, from a fresh data folder, left in its main menu.
rm -rf "$WORK/data" && mkdir -p "$WORK/data"
export MEASURE_PRESENTS="$WORK/presents.txt"
LD_PRELOAD="$WORK/present_shim.so" "$GAME" --data-dir "$WORK/data" --size "$SIZE" >"$WORK/game.log" 2>&1 &
RUN_PID=$!
sleep "$WARMUP"
: >"$MEASURE_PRESENTS.sample"
a=$(ticks "$RUN_PID"); lines_before=$(wc -l <"$MEASURE_PRESENTS")
sleep "$SAMPLE"
b=$(ticks "$RUN_PID")
tail -n +"$lines_before" "$MEASURE_PRESENTS" >"$MEASURE_PRESENTS.sample"
game_rss=$(rss_kib "$RUN_PID")
game_cpu=$(awk -v t=$((b - a)) -v hz="$clk_tck" -v s="$SAMPLE" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
game_fps=$(fps_of "$MEASURE_PRESENTS.sample")
scene_line=$(grep -c "GOOGLEPLAY IniciaPlayGames" "$WORK/game.log" || true)
kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
[[ "$scene_line" -ge 1 ]] || { echo "measure_menu: the game did not open its main menu; its log:" >&2; cat "$WORK/game.log" >&2; exit 1; }

# The bare window, the same way.
export MEASURE_PRESENTS="$WORK/bare_presents.txt"
LD_PRELOAD="$WORK/present_shim.so" "$WORK/bare" "$WIDTH" "$HEIGHT" &
RUN_PID=$!
sleep "$WARMUP"
a=$(ticks "$RUN_PID"); lines_before=$(wc -l <"$MEASURE_PRESENTS")
sleep "$SAMPLE"
b=$(ticks "$RUN_PID")
tail -n +"$lines_before" "$MEASURE_PRESENTS" >"$MEASURE_PRESENTS.sample"
bare_rss=$(rss_kib "$RUN_PID")
bare_cpu=$(awk -v t=$((b - a)) -v hz="$clk_tck" -v s="$SAMPLE" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
bare_fps=$(fps_of "$MEASURE_PRESENTS.sample")
kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""

ratio=$(awk -v g="$game_cpu" -v b="$bare_cpu" 'BEGIN {if (b > 0) printf "%.2f", g / b; else print "inf"}')
rss_mib=$(awk -v k="$game_rss" 'BEGIN {printf "%.1f", k / 1024}')
bare_mib=$(awk -v k="$bare_rss" 'BEGIN {printf "%.1f", k / 1024}')
verdict() { if [[ "$1" == 1 ]]; then echo "ok"; else echo "MISSED"; fi; }
ok_first=$([[ "$first_ms" -le 120 ]] && echo 1 || echo 0)
ok_rss=$(awk -v m="$rss_mib" 'BEGIN {print (m < 48) ? 1 : 0}')
ok_cpu=$(awk -v r="$ratio" 'BEGIN {print (r != "inf" && r <= 1.2) ? 1 : 0}')

echo "main menu at ${SIZE}, software renderer under Xvfb, ${SAMPLE} s samples"
printf '  first frame after start   %6s ms   (goal 120 ms)   %s   (median of %s starts: %s)\n' "$first_ms" "$(verdict "$ok_first")" "$STARTS" "${first_all[*]}"
printf '  second frame (pictures)   %6s ms                          (median: %s)\n' "$second_ms" "${second_all[*]}"
printf '  resident memory in menu   %6s MiB  (goal < 48 MiB) %s\n' "$rss_mib" "$(verdict "$ok_rss")"
printf '  idle CPU, menu            %6s %%    at %s frames/s\n' "$game_cpu" "$game_fps"
printf '  idle CPU, bare window     %6s %%    at %s frames/s, %s MiB, 300 sprites\n' "$bare_cpu" "$bare_fps" "$bare_mib"
printf '  menu / bare               %6s      (goal <= 1.2)   %s\n' "$ratio" "$(verdict "$ok_cpu")"
[[ "$ok_first$ok_rss$ok_cpu" == 111 ]]
