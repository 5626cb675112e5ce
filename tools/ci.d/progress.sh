#!/usr/bin/env bash
# Fuzzes the progress file reader: builds its libFuzzer target with clang (address and undefined
# behaviour sanitizers) and runs it for 25 seconds, seeded with the real files of the corpus.
set -euo pipefail
cd "${ROOT:?}"
out=build/fuzz-progress
mkdir -p "$out/corpus"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
  tests/progress/fuzz/ProgressoLeitor_fuzz.cc src/progress/ProgressoLeitor.cpp src/progress/detail/GrafoSerializado.cpp \
  src/progress/ProgressoEscritor.cpp src/progress/ListaProgresso.cpp -o "$out/progress_fuzz"
if ! "$out/progress_fuzz" -max_total_time=25 -max_len=4096 -timeout=5 -rss_limit_mb=1024 \
    -artifact_prefix="$out/" "$out/corpus" tests/progress/corpus >"$out/fuzz.log" 2>&1; then
  tail -n 60 "$out/fuzz.log"
  echo "progress fuzzer found a fault; the input is in $out/" >&2
  exit 1
fi
grep -E '^#[0-9]+.*(DONE|pulse)' "$out/fuzz.log" | tail -n 1
