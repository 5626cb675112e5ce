#!/usr/bin/env bash
# Kills the game with SIGKILL in the middle of saves and checks that the progress file always
# reads back as the old or the new list, and that the next start leaves no temporary file.
# 200 kills here; tools/kill_saves.py alone runs the full 1,000.
set -euo pipefail
cd "${ROOT:?}"
python3 tools/kill_saves.py --count "${ASTRO_KILL_COUNT:-200}" --binary build/ci/astronauta
