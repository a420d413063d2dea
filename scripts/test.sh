#!/usr/bin/env bash
# Builds the ILP32, LP64 and sanitizer trees and runs the whole test suite in each.
# Any failure in any tree fails the command.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
"$src/scripts/setup.sh"
jobs=$(nproc)
status=0
for model in ilp32 lp64 asan; do
  echo "== $model"
  if ! "$src/scripts/configure.sh" "$model" "$src/build"; then status=1; continue; fi
  ctest --test-dir "$src/build/$model" --output-on-failure -j "$jobs" || status=1
done
exit $status
