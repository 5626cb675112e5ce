#!/usr/bin/env bash
# Checks the game's progress files against Mono's BinaryFormatter, both ways: files Mono writes
# read back with the same records, files the game writes deserialise in Mono to the same list,
# and the same sequence of saves gives byte-identical files on both sides.
# Usage: crosscheck.sh MCS MONO PROGRESS_TOOL WORKDIR
set -euo pipefail
mcs=$1 mono=$2 tool=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$mcs" -nologo -out:Assembly-CSharp.exe "$here/ProgressoMono.cs"

cs() { "$mono" Assembly-CSharp.exe "$@"; }
cpp() { "$tool" progress "$@"; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Expected "show" output of a flat list of numbers, four to a line.
lines() {
  local out="" i=0 v
  for v in "$@"; do
    out+="$v"
    i=$((i + 1))
    if ((i % 4 == 0)); then out+=$'\n'; else out+=" "; fi
  done
  printf '%s' "$out"
}

# Each case: a name and the records of a list as groups of four numbers.
cases=(
  "empty|"
  "one|1 1 0 1"
  "four|1 1 0 1 2 3 2 1 3 1 0 1 4 1 0 1"
  "five|1 3 3 1 2 5 4 1 3 4 0 1 4 1 0 1 5 1 0 1"
  "fourteen|1 3 3 1 2 5 4 1 3 4 4 1 4 6 5 1 5 2 2 1 6 7 1 1 7 3 3 1 8 8 8 1 9 5 0 1 10 4 4 1 11 6 6 1 12 9 2 1 13 5 5 1 14 10 10 1"
  "limits|2147483647 -2147483648 0 -1 -2147483648 2147483647 -1 0"
  "duplicates|3 5 5 1 1 1 0 1 3 5 2 1"
)

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  read -r -a values <<<"${entry#*|}"
  expected=$(lines "${values[@]}")

  # Mono writes, the game reads.
  cs write "mono-$name.gd" "${values[@]}"
  got=$(cpp show "mono-$name.gd") || fail "$name: the game cannot read Mono's file"
  [[ "$got" == "$expected" ]] || fail "$name: the game reads Mono's file as [$got], not [$expected]"

  # The game writes the same list record by record (only possible without duplicate levels).
  if [[ $name != duplicates ]]; then
    rm -f "game-$name.gd"
    for ((i = 0; i < ${#values[@]}; i += 4)); do
      cpp save "game-$name.gd" "${values[@]:i:4}"
    done
    if [[ $name == empty ]]; then continue; fi
    got=$(cs show "game-$name.gd") || fail "$name: Mono cannot read the game's file"
    [[ "$got" == "$expected" ]] || fail "$name: Mono reads the game's file as [$got], not [$expected]"
    cmp -s "mono-$name.gd" "game-$name.gd" || fail "$name: the game's file differs from Mono's"
  fi
done

# The same saves on both sides, starting from Mono's files: replacements move records to the
# end, fewer stars replace more, duplicates lose only their first, the stored slot count is kept
# (300 slots end in a run of nulls with a 32-bit count) and grows by doubling.
cs write start-dup.gd 3 5 5 1 1 1 0 1 3 5 2 1
cs write start-wide.gd -capacity 300 7 1 0 1
cs write start-full.gd 1 1 0 1 2 1 0 1 3 1 0 1 4 1 0 1
sequences=(
  "start-dup.gd|3 2 0 1|1 9 9 1|3 2 1 1"
  "start-wide.gd|8 1 0 1|7 3 1 1"
  "start-full.gd|2 5 1 1|5 1 0 1|1 4 4 1"
)
for entry in "${sequences[@]}"; do
  IFS='|' read -r -a steps <<<"$entry"
  start=${steps[0]}
  cp "$start" "mono-seq-$start"
  cp "$start" "game-seq-$start"
  for step in "${steps[@]:1}"; do
    read -r -a record <<<"$step"
    cs save "mono-seq-$start" "${record[@]}"
    cpp save "game-seq-$start" "${record[@]}"
    cmp -s "mono-seq-$start" "game-seq-$start" || fail "$start: after saving $step the files differ"
    [[ "$(cs show "game-seq-$start")" == "$(cpp show "mono-seq-$start")" ]] ||
      fail "$start: after saving $step the two sides read different lists"
  done
done

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "progress files agree with Mono's BinaryFormatter"
