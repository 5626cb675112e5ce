#!/usr/bin/env bash
# Fuzzes every reader of outside bytes (progress file, settings, translation tables, Tiled maps,
# animation files, atlas indexes, input timelines, pictures) for 5 seconds each; tools/fuzz.sh with no
# argument is the long run.
set -euo pipefail
cd "${ROOT:?}"
tools/fuzz.sh "${ASTRO_FUZZ_SECONDS:-5}"
