# Shared by tools/measure_menu.sh and tools/measure_level.sh: a display of our own under Xvfb
# with SDL's software renderer, a shim that notes the time of presented frames, the bare SDL2
# window the game is compared with, and the samplers. Source it after setting NAME, GAME, SIZE.
#
# SDL_FRAMEBUFFER_ACCELERATION=0 keeps the software renderer in software all the way: without
# it SDL 2.26 on X11 copies each frame through an OpenGL texture, which with Mesa's software GL
# loads LLVM (some 55 MiB) and measures Mesa rather than the game. Both programs run alike.

WIDTH="${SIZE%x*}"
HEIGHT="${SIZE#*x}"
SAMPLE="${SECONDS_TO_SAMPLE:-10}"
STARTS="${STARTS:-5}"
WARMUP="${WARMUP:-3}"

fail() { echo "$NAME: $*" >&2; exit 2; }
[[ -x "$GAME" ]] || fail "no game at $GAME (build it first)"
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v cc >/dev/null || fail "no C compiler (cc)"

WORK="$(mktemp -d "/tmp/$NAME.XXXXXX")"
XVFB_PID=""
RUN_PID=""
cleanup() {
  [[ -n "$RUN_PID" ]] && kill "$RUN_PID" 2>/dev/null && wait "$RUN_PID" 2>/dev/null
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A shim loaded into the program: it writes the wall-clock time of the first two presented
# frames, and then every 30 presents the count and the time (every present when
# MEASURE_EVERY_PRESENT is set), without touching anything else.
cat >"$WORK/present_shim.c" <<'SHIM'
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
  static int every = -1;
  if (!real) real = (void (*)(SDL_Renderer *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (every < 0) every = getenv("MEASURE_EVERY_PRESENT") != 0;
  real(r);
  ++frames;
  if (every || frames <= 2 || frames % 30 == 0) {
    const char *path = getenv("MEASURE_PRESENTS");
    FILE *f = path ? fopen(path, frames == 1 ? "w" : "a") : 0;
    if (f) {
      fprintf(f, "%lld %lld\n", frames, now_ns());
      fclose(f);
    }
  }
}
SHIM

# The bare window: 300 alpha-blended 64x64 sprites bouncing about, presented at the display's
# rate (vsync, and a sleep to the next display frame when the present does not wait).
cat >"$WORK/bare.c" <<'BARE'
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
  SDL_DisplayMode mode;
  int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  Uint64 period = SDL_GetPerformanceFrequency() / (Uint64)refresh;
  Uint64 next = SDL_GetPerformanceCounter();
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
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
    Uint64 now = SDL_GetPerformanceCounter();
    next += period;
    if (next + period < now) next = now;
    if (next > now) SDL_Delay((Uint32)((next - now) * 1000 / SDL_GetPerformanceFrequency()));
  }
}
BARE

cc -O2 -shared -fPIC -o "$WORK/present_shim.so" "$WORK/present_shim.c" -ldl
# shellcheck disable=SC2046
cc -O2 -o "$WORK/bare" "$WORK/bare.c" $(pkg-config --cflags --libs sdl2)

DISPLAY_NUMBER=""
for n in $(seq 91 140); do
  if [[ ! -e "/tmp/.X11-unix/X$n" && ! -e "/tmp/.X$n-lock" ]]; then DISPLAY_NUMBER=$n; break; fi
done
[[ -n "$DISPLAY_NUMBER" ]] || fail "no free X display"
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ]] && break; sleep 0.1; done
export DISPLAY=":$DISPLAY_NUMBER" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

CLK_TCK=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
fps_of() {  # frames per second between the first and the last line of a presents file
  awk 'NR == 1 {f0 = $1; t0 = $2} {f = $1; t = $2} END {if (t > t0) printf "%.1f", (f - f0) / ((t - t0) / 1e9); else print "?"}' "$1"
}
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# first_frames ARGS...: starts the game STARTS times from a fresh data folder each and
# sets FIRST_ALL and SECOND_ALL (milliseconds from the start to the first and second presents)
# and FIRST_MS, SECOND_MS (their medians; one start alone swings with the machine's load).
first_frames() {
  FIRST_ALL=()
  SECOND_ALL=()
  local s start_ns first_ns second_ns
  for s in $(seq "$STARTS"); do
    rm -rf "$WORK/data" && mkdir -p "$WORK/data"
    export MEASURE_PRESENTS="$WORK/first_$s.txt"
    start_ns=$(date +%s%N)
    LD_PRELOAD="$WORK/present_shim.so" "$GAME" --data-dir "$WORK/data" --size "$SIZE" "$@" >"$WORK/game.log" 2>&1 &
    RUN_PID=$!
    for _ in $(seq 200); do [[ -s "$MEASURE_PRESENTS" && $(wc -l <"$MEASURE_PRESENTS") -ge 2 ]] && break; sleep 0.01; done
    kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
    [[ -s "$MEASURE_PRESENTS" ]] || { echo "$NAME: the game drew nothing; its log:" >&2; cat "$WORK/game.log" >&2; exit 1; }
    first_ns=$(head -1 "$MEASURE_PRESENTS" | awk '{print $2}')
    second_ns=$(sed -n 2p "$MEASURE_PRESENTS" | awk '{print $2}')
    FIRST_ALL+=($(( (first_ns - start_ns) / 1000000 )))
    SECOND_ALL+=($(( (${second_ns:-$first_ns} - start_ns) / 1000000 )))
  done
  FIRST_MS=$(median "${FIRST_ALL[@]}")
  SECOND_MS=$(median "${SECOND_ALL[@]}")
}

# sample LABEL PROGRAM ARGS...: runs the program, lets it settle for WARMUP seconds, then
# samples SAMPLE seconds; sets CPU (percent of one core), FPS and RSS (KiB at the end), and
# leaves the program's output in $WORK/LABEL.log.
sample() {
  local label=$1 a b lines_before
  shift
  export MEASURE_PRESENTS="$WORK/${label}_presents.txt"
  : >"$MEASURE_PRESENTS"
  LD_PRELOAD="$WORK/present_shim.so" "$@" >"$WORK/$label.log" 2>&1 &
  RUN_PID=$!
  sleep "$WARMUP"
  a=$(ticks "$RUN_PID"); lines_before=$(wc -l <"$MEASURE_PRESENTS")
  sleep "$SAMPLE"
  b=$(ticks "$RUN_PID")
  tail -n +"$lines_before" "$MEASURE_PRESENTS" >"$MEASURE_PRESENTS.sample"
  RSS=$(rss_kib "$RUN_PID")
  CPU=$(awk -v t=$((b - a)) -v hz="$CLK_TCK" -v s="$SAMPLE" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
  FPS=$(fps_of "$MEASURE_PRESENTS.sample")
  kill "$RUN_PID"; wait "$RUN_PID" 2>/dev/null || true; RUN_PID=""
}

# The bare window in the same run: BARE_CPU, BARE_FPS, BARE_MIB.
sample_bare() {
  sample bare "$WORK/bare" "$WIDTH" "$HEIGHT"
  BARE_CPU=$CPU BARE_FPS=$FPS BARE_MIB=$(mib "$RSS")
  REFRESH=60
}

ratio() { awk -v g="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", g / b; else print "inf"}'; }
verdict() { if [[ "$1" == 1 ]]; then echo "ok"; else echo "MISSED"; fi; }
