#!/usr/bin/env bash
# Every level's route wins it as the level plan says, also with its events shifted and shuffled
# by a frame or two and at 50 and 120 frames per second (tools/routes.py).
set -euo pipefail
cd "${ROOT:?}"
python3 tools/routes.py --binary build/ci/astronauta --jobs "${JOBS:-4}"
