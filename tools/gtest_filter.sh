#!/usr/bin/env bash
# Runs a GoogleTest binary with a filter, and fails when the filter matches no test: a renamed
# test must not turn a CI step into a silent pass.
# Usage: tools/gtest_filter.sh BINARY FILTER [more gtest arguments]
set -euo pipefail
binary=$1 filter=$2
shift 2
count=$("$binary" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
if [[ "$count" -eq 0 ]]; then
  echo "the filter '$filter' matches no test of $binary" >&2
  exit 1
fi
exec "$binary" --gtest_filter="$filter" "$@"
