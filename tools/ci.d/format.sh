#!/usr/bin/env bash
# The C++ sources stay as clang-format (version 14, the .clang-format at the root) writes them.
# To mend: tools/ci.d/format.sh --fix
set -euo pipefail
cd "${ROOT:-$(dirname "$0")/../..}"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$format" ]]; then
  echo "format: clang-format is missing (tools/setup.sh --tests installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tests/*.cc' \
  'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
if [[ "${1:-}" == "--fix" ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! "$format" "$f" | cmp -s - "$f"; then bad+=("$f"); fi
done
if [[ ${#bad[@]} -gt 0 ]]; then
  printf '%s\n' "${bad[@]}" >&2
  echo "format: ${#bad[@]} file(s) differ from clang-format; run tools/ci.d/format.sh --fix" >&2
  exit 1
fi
echo "format: ${#files[@]} files as clang-format writes them"
