#!/usr/bin/env bash
# Builds the ILP32, LP64 and address-sanitizer trees and runs the whole test suite in each,
# then the concurrency tests in the thread-sanitizer tree, then every fuzz target for a short
# while (VEK_FUZZ_SECONDS, 20 by default; 0 skips fuzzing), then the install checks: the
# documented install and build commands, and the Debian packages (tests/install/). Any failure
# fails the command.
#
# It prints one line per tree (tests passed and failed, compiler warnings, time) and, in
# full, every failed test, failed build step and compiler warning; the whole output of each
# step stays in build/logs/. The last line counts every test and check. VEK_JOBS bounds the
# parallel builds and tests (all cores by default).
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
"$src/scripts/setup.sh" || exit 1
jobs=${VEK_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
logs="$src/build/logs"
mkdir -p "$logs"
status=0
total_passed=0
total_failed=0

# The steps of a build log (ninja prints one progress line per step, the compiler's messages
# after it) whose messages hold a warning or an error; the whole log when it has no steps.
build_messages() {
  awk '
    /^\[[0-9]+\/[0-9]+\] / { flush(); step = $0; text = ""; steps = 1; next }
    { text = text $0 "\n"; whole = whole $0 "\n" }
    function flush() { if (text ~ /(warning|error):|FAILED:/) printf "%s\n%s", step, text }
    END { flush(); if (!steps) printf "%s", whole }
  ' "$1"
}

warning_count() { grep -c -- ' warning: ' "$1"; }

# The output of the tests of a ctest log that did not pass, and ctest's closing list.
failed_tests() {
  awk '
    /^ +Start +[0-9]+: / { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = ($0 !~ / Passed +[0-9.]+ sec$/) }
    /tests passed, [0-9]+ tests failed out of/ { show = 1 }
    show
  ' "$1"
}

seconds_since() { echo $(($(date +%s) - $1)); }

# Prints a tree's line (the warnings count left out when empty) and adds its counts to the
# totals.
report() {
  local name=$1 passed=$2 failed=$3 warnings=$4 took=$5
  printf '%-8s %s passed, %s failed%s (%s s)\n' "$name" "$passed" "$failed" \
    "${warnings:+, $warnings compiler warnings}" "$took"
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  [ "$failed" -eq 0 ] || status=1
}

# Builds a tree; on failure shows what failed. Compiler warnings are shown either way.
build_tree() {
  local model=$1 log="$logs/$1-build.log"
  if "$src/scripts/configure.sh" "$model" "$src/build" >"$log" 2>&1; then
    [ "$(warning_count "$log")" -eq 0 ] || build_messages "$log"
    return 0
  fi
  echo "$model: the build failed (log: $log)"
  build_messages "$log"
  return 1
}

# Builds a tree and runs its tests (ctest arguments after the tree's name).
test_tree() {
  local model=$1 start
  shift
  start=$(date +%s)
  local log="$logs/$model-test.log"
  if ! build_tree "$model"; then
    report "$model" 0 1 "$(warning_count "$logs/$model-build.log")" "$(seconds_since "$start")"
    return
  fi
  ctest --test-dir "$src/build/$model" --output-on-failure -j "$jobs" "$@" >"$log" 2>&1
  local ctest_status=$? summary passed=0 failed=0
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$summary" ]; then
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
    passed=$(($(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary") - failed))
  fi
  # No count, or ctest failing with every test passed (no tests, a bad argument): a failure.
  if [ -z "$summary" ] || { [ "$ctest_status" -ne 0 ] && [ "$failed" -eq 0 ]; } ||
     [ "$passed" -eq 0 ]; then
    failed=$((failed + 1))
    cat "$log"
  elif [ "$failed" -gt 0 ]; then
    failed_tests "$log"
  fi
  report "$model" "$passed" "$failed" "$(warning_count "$logs/$model-build.log")" \
    "$(seconds_since "$start")"
}

for model in ilp32 lp64 asan; do test_tree "$model"; done
# The concurrency tests are the ones whose suite or test name speaks of threads or concurrency.
test_tree tsan -R 'Thread|Concurren'

seconds=${VEK_FUZZ_SECONDS:-20}
if [ "$seconds" -gt 0 ]; then
  start=$(date +%s)
  log="$logs/fuzz.log"
  "$src/scripts/fuzz.sh" "$seconds" >"$log" 2>&1
  fuzz_status=$?
  targets=$(grep -c '^== fuzz ' "$log")
  findings=$(grep -c '^FINDING in ' "$log")
  warnings=$(warning_count "$log")
  [ "$warnings" -eq 0 ] || build_messages "$log"
  if [ "$fuzz_status" -ne 0 ] && [ "$findings" -eq 0 ]; then
    findings=1
    build_messages "$log"
  fi
  grep -A5 '^FINDING in ' "$log"
  report fuzz $((targets - findings < 0 ? 0 : targets - findings)) "$findings" "$warnings" \
    "$(seconds_since "$start")"
fi

# The install checks print "ok" or "FAIL" per check, the log of each failed one indented
# under it, and their count last.
start=$(date +%s)
passed=0
failed=0
for check in documented_commands debian_packages; do
  log="$logs/install-$check.log"
  "$src/tests/install/$check.sh" >"$log" 2>&1
  check_status=$?
  counts=$(tail -1 "$log")
  if [[ "$counts" =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    [ "$check_status" -eq 0 ] || [ "${BASH_REMATCH[2]}" -gt 0 ] || failed=$((failed + 1))
    awk '/^FAIL /{ show = 1; print; next } /^(ok|FAIL) |passed, .* failed$/{ show = 0 } show' "$log"
  else
    failed=$((failed + 1))
    cat "$log"
  fi
done
report install "$passed" "$failed" "" "$(seconds_since "$start")"

echo "total: $total_passed passed, $total_failed failed"
exit $status
