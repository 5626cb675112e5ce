#!/usr/bin/env bash
# Runs the rewarded-advert tests under ThreadSanitizer: the advert's events come from its own
# thread and are handed to the frame loop, so that hand-over must be free of data races.
set -euo pipefail
cd "${ROOT:?}"
out=build/tsan
cmake -S . -B "$out" -G Ninja -DASTRO_WERROR=ON -DASTRO_TSAN=ON -DASTRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$out" -j "${JOBS:-4}" --target astro_tests
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  tools/gtest_filter.sh "$out/astro_tests" 'ReviverAnuncio.*:LocalServices.*'
