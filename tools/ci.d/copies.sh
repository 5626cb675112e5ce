#!/usr/bin/env bash
# Two copies of the game on one data folder, started together, each winning a different level
# (1 and 2, by their routes): both records and every unlock (levels 1, 2 and 3) must be in the
# progress file afterwards, and both best times in recordes.json. Run three times, once with the
# copies' starts a second apart.
set -euo pipefail
cd "${ROOT:?}"
bin=build/ci/astronauta
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for gap in 0 0 1; do
  data="$work/data-$gap-$RANDOM"
  mkdir -p "$data"
  "$bin" progress save "$data/fases.gd" 1 1 0 1 >/dev/null
  "$bin" progress save "$data/fases.gd" 2 1 0 1 >/dev/null
  "$bin" --headless --data-dir "$data" --scene Fase_1 --input levels/routes/Fase_1.txt 2>"$work/a.log" &
  a=$!
  sleep "$gap"
  "$bin" --headless --data-dir "$data" --scene Fase_2 --input levels/routes/Fase_2.txt 2>"$work/b.log" &
  b=$!
  wait "$a" || { cat "$work/a.log"; echo "copies: the level 1 run failed"; exit 1; }
  wait "$b" || { cat "$work/b.log"; echo "copies: the level 2 run failed"; exit 1; }
  shown=$("$bin" progress show "$data/fases.gd")
  python3 - "$shown" "$data/recordes.json" <<'PY'
import json, sys
records = {}
for line in sys.argv[1].splitlines():
    fase, estrelas, pegas, desbloqueada = map(int, line.split())
    records.setdefault(fase, (estrelas, pegas, desbloqueada))
faults = []
for fase in (1, 2):
    estrelas, pegas, _ = records.get(fase, (0, 0, 0))
    if not (estrelas > 1 and pegas == estrelas):
        faults.append(f"level {fase}'s win is lost: {records.get(fase)}")
for fase in (1, 2, 3):
    if records.get(fase, (0, 0, 0))[2] != 1:
        faults.append(f"level {fase} is not unlocked")
times = json.load(open(sys.argv[2]))["fases"]
for fase in ("1", "2"):
    if fase not in times:
        faults.append(f"level {fase}'s best time is lost")
if faults:
    sys.exit("copies: " + "; ".join(faults) + f"\nrecords: {records}")
PY
done
echo "copies: both wins, every unlock and both best times kept in 3 runs"
