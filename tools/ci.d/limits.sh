#!/usr/bin/env bash
# The game under resource limits: a file-size limit makes the saves fail with their own message
# ("File too large") instead of killing the game; a 60 MB address space, where no worker thread
# can start, still plays the first level (the pictures are decoded on the frame loop's thread).
set -euo pipefail
cd "${ROOT:?}"
bin=$(pwd)/build/ci/astronauta
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
"$bin" progress save "$work/data/fases.gd" 1 1 0 1 >/dev/null
before=$(cksum <"$work/data/fases.gd")
# The limit is the subshell's only: the log goes to a pipe, which no file-size limit touches.
status=0
(ulimit -f 0 && exec "$bin" --headless --data-dir "$work/data" --scene Fase_1 --input levels/routes/Fase_1.txt \
  2>&1) | cat >"$work/fsize.log" || status=$?
[[ $status -eq 0 ]] || { cat "$work/fsize.log"; echo "limits: the run under ulimit -f 0 ended with $status"; exit 1; }
grep -q "ERRO AO SALVAR FASE .*File too large" "$work/fsize.log" ||
  { cat "$work/fsize.log"; echo "limits: the failed save was not told"; exit 1; }
[[ "$(cksum <"$work/data/fases.gd")" == "$before" ]] || { echo "limits: the old progress file changed"; exit 1; }
status=0
(ulimit -v 61440 && exec "$bin" --headless --data-dir "$work/data" --scene Fase_1 --seconds 3 2>&1) |
  cat >"$work/as.log" || status=$?
[[ $status -eq 0 ]] || { tail -5 "$work/as.log"; echo "limits: the run in 60 MB ended with $status"; exit 1; }
echo "limits: a save past the file-size limit is told and the old file kept; 60 MB of address space plays"
