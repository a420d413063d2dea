#!/usr/bin/env bash
# Builds the ILP32, LP64 and address-sanitizer trees and runs the whole test suite in each,
# then the concurrency tests in the thread-sanitizer tree, then every fuzz target for a short
# while (VEK_FUZZ_SECONDS, 20 by default; 0 skips fuzzing). Any failure fails the command.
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
# The concurrency tests are the ones whose suite or test name speaks of threads or concurrency.
echo "== tsan"
if "$src/scripts/configure.sh" tsan "$src/build"; then
  ctest --test-dir "$src/build/tsan" --output-on-failure -j "$jobs" -R 'Thread|Concurren' ||
    status=1
else
  status=1
fi
seconds=${VEK_FUZZ_SECONDS:-20}
if [ "$seconds" -gt 0 ]; then
  echo "== fuzz"
  "$src/scripts/fuzz.sh" "$seconds" || status=1
fi
exit $status
