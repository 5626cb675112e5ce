#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 and its add-ons, Box2D, zlib, libpng, freetype,
# ogg, vorbis, fmt, spdlog, nlohmann-json, glm) with emscripten from Debian's own source packages,
# into a prefix kept outside the clone so a fresh clone (CI's) reuses it.
# Usage: tools/web/deps.sh        prints the prefix on its last line; builds it when missing.
# The prefix's key is the source packages' versions, emscripten's version and this script's hash.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-$(nproc)}

# (A page cannot load libraries at run time: every library is linked in, none loaded later.)
# Binary packages whose source packages are built, in build order.
packages=(zlib1g-dev libpng-dev libogg-dev libvorbis-dev libfreetype-dev libsdl2-dev
          libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev libfmt-dev
          libspdlog-dev nlohmann-json3-dev libglm-dev)

versions=$(for p in "${packages[@]}" emscripten; do
  printf '%s=%s\n' "$p" "$(apt-cache show --no-all-versions "$p" 2>/dev/null | sed -n 's/^Version: //p')"
done)
if grep -q '=$' <<<"$versions"; then
  echo "web deps: apt does not know every package; run apt-get update" >&2
  grep '=$' <<<"$versions" >&2
  exit 1
fi
key=$( (echo "$versions"; cat "$0") | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/astronauta-web
prefix=$cache/deps-$key
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/deps.lock"
flock 9
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"

# Debian's source index: enabled only while the sources download, then the machine's own
# package sources come back (the added list is removed and the indexes read again).
src_list=/etc/apt/sources.list.d/astronauta-web-src.sources
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
restore_sources() {
  if [[ -e $src_list ]]; then
    "${sudo_cmd[@]}" rm -f "$src_list"
    "${sudo_cmd[@]}" apt-get update -qq || echo "web deps: apt-get update failed after restoring the sources" >&2
  fi
}
trap restore_sources EXIT
if ! apt-get source --print-uris -qq zlib1g-dev >/dev/null 2>&1; then
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -e $f && $f != "$src_list" ]] || continue
      # One deb-src stanza per deb stanza, same URIs, suites, components and keys.
      awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ {
             gsub(/(^|\n)Enabled: *[^\n]*/, ""); sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [[ -e $f ]] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f" | while read -r line; do
        echo "Types: deb-src"
        # "deb-src [opts] URI SUITE COMPONENTS..."; options other than signed-by are dropped.
        set -- ${line#deb-src }
        signed=""
        if [[ $1 == \[* ]]; then
          opts=""
          while [[ $1 != *\] ]]; do opts+=" $1"; shift; done
          opts+=" $1"; shift
          signed=$(grep -o 'signed-by=[^] ]*' <<<"$opts" | cut -d= -f2 || true)
        fi
        echo "URIs: $1"; echo "Suites: $2"; shift 2; echo "Components: $*"
        [[ -n $signed ]] && echo "Signed-By: $signed"
        echo
      done
    done
  } | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi
# (apt warns that it downloads as root into a folder its own user cannot reach: harmless.)
(cd "$work/src" && for p in "${packages[@]}"; do
  apt-get source -qq "$p" 2>&1 >/dev/null | { grep -v 'unsandboxed as root' || true; } >&2
done)
restore_sources
trap - EXIT

src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[[ -f $toolchain ]] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Debian's emscripten runs its JavaScript tools with node and finds acorn among Debian's node modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
flags="-O2 -fexceptions"
build() { # build NAME SOURCE-DIR CMAKE-OPTIONS...
  local name=$1 dir=$2; shift 2
  echo "web deps: $name" >&2
  cmake -S "$dir" -B "$work/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

# zlib's CMake file wants the Windows resources Debian's source leaves out: its own configure.
echo "web deps: zlib" >&2
(cd "$(src zlib)" && CHOST=wasm32 CC=emcc AR=emar RANLIB=emranlib CFLAGS="$flags" \
  ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a && make install) \
  >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; exit 1; }
build png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
build ogg "$(src libogg)" -DINSTALL_DOCS=OFF
build vorbis "$(src libvorbis)"
# (with the zlib above: its own copy would clash with it at the link)
build freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG_SHARED=OFF
build sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
build sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
build fmt "$(src fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF
build spdlog "$(src spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
  -DSPDLOG_BUILD_TESTS=OFF
build json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON

# glm 0.9.9.8 installs nothing of its own: its headers and a config file naming glm::glm.
glm_src=$(src glm)
mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
cp -r "$glm_src/glm" "$prefix/include/"
cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<'CFG'
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
set(glm_FOUND TRUE)
CFG

echo "$versions" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
