#!/usr/bin/env bash
# Installs what is missing, builds the game with warnings as errors, runs every test, then runs
# the suite again under AddressSanitizer + UndefinedBehaviorSanitizer, then the extra checks in
# tools/ci.d/ (each a script of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

tools/setup.sh --tests

echo "== build (warnings are errors)"
cmake -S . -B build/ci -G Ninja -DASTRO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/ci -j "$jobs"
echo "== tests"
(cd build/ci && ctest -j "$jobs" --output-on-failure --no-tests=error --timeout 300)

echo "== tests under ASan + UBSan"
cmake -S . -B build/asan -G Ninja -DASTRO_WERROR=ON -DASTRO_SANITIZE=ON -DASTRO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest -j "$jobs" --output-on-failure --no-tests=error --timeout 600)

for step in tools/ci.d/*.sh; do
  [[ -e "$step" ]] || continue
  echo "== $step"
  ROOT="$root" JOBS="$jobs" bash "$step"
done
echo "== all tests passed"
