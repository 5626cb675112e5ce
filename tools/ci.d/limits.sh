#!/usr/bin/env bash
# The game under resource limits: a file-size limit makes the saves fail with their own message
# ("File too large") instead of killing the game; a 60 MB address space, where no worker thread
# can start, still plays the first level (the pictures are decoded on the frame loop's thread);
# without HOME the game plays and saves nothing, in the working folder least of all; SIGTERM and
# SIGINT stop a headless run at the next frame, with its state file written.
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
mkdir -p "$work/cwd"
status=0
(cd "$work/cwd" && exec env -u HOME -u XDG_DATA_HOME "$bin" --headless --scene Fase_1 \
  --input "$OLDPWD/levels/routes/Fase_1.txt" 2>&1) | cat >"$work/home.log" || status=$?
[[ $status -eq 0 ]] || { tail -5 "$work/home.log"; echo "limits: the run without HOME ended with $status"; exit 1; }
grep -q "^error: DATA FOLDER: HOME is not set" "$work/home.log" || { cat "$work/home.log"; exit 1; }
[[ -z "$(ls -A "$work/cwd")" ]] || { ls -A "$work/cwd"; echo "limits: files were saved in the working folder"; exit 1; }
echo "limits: without HOME nothing is saved and the working folder stays empty"
for signal in TERM INT; do
  rm -f "$work/state.json"
  "$bin" --headless --data-dir "$work/data" --scene Fase_1 --seconds 1000000 --state "$work/state.json" \
    2>"$work/signal.log" &
  run=$!
  sleep 1
  kill -s "$signal" "$run"
  sent=$(date +%s%N)
  status=0
  wait "$run" || status=$?
  took=$((($(date +%s%N) - sent) / 1000000))
  expected=$((128 + $(kill -l "$signal")))
  [[ $status -eq $expected ]] || { cat "$work/signal.log"; echo "limits: SIG$signal gave $status"; exit 1; }
  ((took < 1000)) || { echo "limits: SIG$signal took $took ms to stop the run"; exit 1; }
  python3 -c 'import json, sys; json.load(open(sys.argv[1]))["frame"]' "$work/state.json" ||
    { echo "limits: SIG$signal left no state file"; exit 1; }
  echo "limits: SIG$signal stopped the run in $took ms with its state written"
done
echo "limits: a save past the file-size limit is told and the old file kept; 60 MB of address space plays"
