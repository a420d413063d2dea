# Shared by the install checks: `check <description> <command...>` runs one check with its
# output kept in a log, says "ok" or "FAIL" with the log in full, and `checks_done` ends the
# script with the count of passed and failed checks, failing when one failed.
checks_passed=0
checks_failed=0
checks_log=$(mktemp)
trap 'rm -f "$checks_log"' EXIT

check() {
  local description=$1
  shift
  if "$@" >"$checks_log" 2>&1; then
    checks_passed=$((checks_passed + 1))
    echo "ok    $description"
  else
    checks_failed=$((checks_failed + 1))
    echo "FAIL  $description"
    sed 's/^/      /' "$checks_log"
  fi
}

checks_done() {
  echo "$checks_passed passed, $checks_failed failed"
  [ "$checks_failed" -eq 0 ]
}
