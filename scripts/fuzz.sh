#!/usr/bin/env bash
# Builds the fuzz tree (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each target for the given number of seconds, starting from its seed corpus:
#   scripts/fuzz.sh <seconds> [target...]       (all targets when none is named)
# New inputs go to a scratch corpus under the build tree, so the seeds stay as committed.
# Any crash, sanitizer report or failed check fails the command; the input that caused it is
# left in build/fuzz/findings/<target>/.
set -euo pipefail
seconds=${1:?usage: fuzz.sh <seconds> [target...]}
shift
src=$(cd "$(dirname "$0")/.." && pwd)
root="$src/build"
"$src/scripts/configure.sh" fuzz "$root"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in "$src"/tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
status=0
for t in "${targets[@]}"; do
  work="$root/fuzz/corpus/$t"
  findings="$root/fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  log="$root/fuzz/$t.log"
  echo "== fuzz $t ($seconds s)"
  if "$root/fuzz/tests/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$findings/" -timeout=10 -rss_limit_mb=4096 \
       "$work" "$src/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$log" | tr '\n' ' '
    echo
  else
    status=1
    echo "FINDING in $t (log: $log)"
    grep -E "ERROR|check failed|runtime error|SUMMARY" "$log" | head -5
  fi
done
exit $status
