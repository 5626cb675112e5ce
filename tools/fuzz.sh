#!/usr/bin/env bash
# Builds the libFuzzer targets of cmake/fuzz.cmake with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS, starting from the real files of its
# corpus; the inputs it finds are kept in build/fuzz/corpus/NAME for the next run.
#   tools/fuzz.sh                 every fuzzer for 600 s (the long run)
#   tools/fuzz.sh 10              every fuzzer for 10 s (what CI runs)
#   tools/fuzz.sh 3600 tiled      one fuzzer for an hour
# Exits 1 when a fuzzer finds a fault; the input that shows it is left as build/fuzz/NAME-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
out=${ASTRO_FUZZ_DIR:-build/fuzz}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DASTRO_FUZZ=ON \
  -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF -DASTRO_BUILD_ASSETS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${launcher[@]}" >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target astro_fuzzers >/dev/null

status=0
while read -r name binary seeds; do
  [[ -n "$name" ]] || continue
  if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
  corpus="$out/corpus/$name"
  mkdir -p "$corpus"
  IFS=, read -ra folders <<<"$seeds"
  log="$out/$name.log"
  if ! ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/$name-" "$corpus" "${folders[@]}" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $name: a fault was found; the input is in $out/$name-*" >&2
    status=1
    continue
  fi
  runs=$(grep -Eo '^#[0-9]+' "$log" | tail -n 1)
  echo "fuzz $name: ${runs#\#} inputs in ${seconds} s, no fault"
done <"$out/fuzzers.txt"
exit $status
