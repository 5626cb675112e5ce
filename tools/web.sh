#!/usr/bin/env bash
# The game in a web browser: installs what is missing (emscripten, Chromium), builds the
# libraries from Debian's source packages into a cache outside the clone (once per version),
# builds the page into build/web/ and serves it on http://127.0.0.1:PORT/.
# Usage: tools/web.sh [--build | --check] [--port N]
#   --build   build the page only
#   --check   build it, then play it in headless Chromium (what CI runs; pictures in build/web-check/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=serve
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) mode=build ;;
    --check) mode=check ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: tools/web.sh [--build | --check] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

tools/setup.sh --web
# Debian's emscripten runs its JavaScript tools with node, which finds acorn among Debian's modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

echo "== web: libraries"
prefix=$(JOBS=$jobs tools/web/deps.sh | tail -n 1)
echo "   $prefix"

# The pictures, sounds and music come from a desktop build (CI's when it is there).
host=build/ci
if [[ ! -x $host/astro_audio || ! -f $host/assets/sprites/atlases.json ]]; then
  host=build/web-host
  echo "== web: the desktop build's assets ($host)"
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF >/dev/null
  cmake --build "$host" -j "$jobs" --target astro_assets astro_audio
fi
echo "== web: the page's data"
/usr/bin/python3 tools/web/site_data.py --built "$host/assets" --tree . --audio "$host/astro_audio" \
  --art-work "$host/art-work" --out build/web-data

echo "== web: the game"
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[[ -f $toolchain ]] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
# -O2: a smaller wasm than -O3's, and as quick a frame.
cmake -S . -B build/web-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF -DASTRO_WEB_DATA="$root/build/web-data" \
  -DASTRO_WEB_SITE_DIR="$root/build/web" >/dev/null
cmake --build build/web-build -j "$jobs" --target astronauta

/usr/bin/python3 tools/web/sizes.py build/web
echo "== web: built in $(($(date +%s) - started)) s"

case "$mode" in
  build) ;;
  check)
    /usr/bin/python3 tools/web/check.py --site build/web --out build/web-check
    echo "== web: checked in $(($(date +%s) - started)) s"
    ;;
  serve)
    echo "== serving build/web on http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
    ;;
esac
