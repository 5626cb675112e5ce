#!/usr/bin/env bash
# The level checker over every level map: the static rules of the level plan (closed box, jumps
# within reach, known classes with valid properties, zones, stars, fair enemies, fire lines).
set -euo pipefail
cd "${ROOT:?}"
shopt -s nullglob
maps=(levels/Fase_*.tmj)
[[ ${#maps[@]} -gt 0 ]] || { echo "levelcheck: no level maps"; exit 0; }
build/ci/astronauta check-level "${maps[@]}"
