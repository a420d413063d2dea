#!/usr/bin/env bash
# Runs the commands of README.md and docs/user-guide.md as a user pastes them, with the
# documented prefix /opt/vek moved to a scratch prefix: the blocks that install the library
# (both data models) and those that build and run programs against it (with CMake and with
# pkg-config, shared and static); then builds examples/ against that prefix. Programs run
# without LD_LIBRARY_PATH.
#
# A block is checked when the line before its ``` fence is one of
#   <!-- check: source -->              run in the source tree
#   <!-- check: project [expect TEXT] --> run in a scratch project directory; the output
#                                        must hold TEXT when given
#   <!-- check: file NAME -->           the block is the project's file NAME
# Each document gets a project directory of its own; blocks run in the order they appear,
# each in a shell of its own.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/install/checks.sh"
work="$src/build/install-check"
prefix="$work/prefix"
rm -rf "$work"
mkdir -p "$work"

# Splits a document into its checked blocks: <dir>/<n>.meta holds the marker's words and
# the line number, <dir>/<n>.first the block's first line as written, <dir>/<n>.text the
# block with the prefix moved.
extract_blocks() {
  local doc=$1 dir=$2
  mkdir -p "$dir"
  awk -v dir="$dir" -v prefix="$prefix" '
    match($0, /^<!-- check: .* -->$/) {
      marker = substr($0, 13, length($0) - 16); wanted = 1; next
    }
    wanted && /^```/ && !inside { inside = 1; n++; print marker, NR > (dir "/" n ".meta"); next }
    inside && /^```/ { inside = 0; wanted = 0; close(dir "/" n ".text"); next }
    inside && !started[n]++ { print > (dir "/" n ".first") }
    inside { line = $0; gsub("/opt/vek", prefix, line); print line > (dir "/" n ".text") }
  ' "$doc"
}

# Runs a block and, when asked, looks for a text in what it printed.
run_block() {
  local dir=$1 text=$2 expect=$3 out
  out=$(cd "$dir" && env -u LD_LIBRARY_PATH bash -euo pipefail "$text" 2>&1)
  local status=$?
  printf '%s\n' "$out"
  [ $status -eq 0 ] || return $status
  if [ -n "$expect" ] && ! grep -qF -- "$expect" <<<"$out"; then
    echo "the output lacks: $expect"
    return 1
  fi
}

for doc in README.md docs/user-guide.md; do
  blocks="$work/blocks/$(basename "$doc" .md)"
  project="$work/project/$(basename "$doc" .md)"
  mkdir -p "$project"
  extract_blocks "$src/$doc" "$blocks"
  found=0
  for ((n = 1; ; n++)); do
    meta="$blocks/$n.meta" text="$blocks/$n.text"
    [ -f "$meta" ] || break
    found=1
    read -r kind rest <"$meta"
    line=${rest##* }
    words=${rest% *}
    [ "$words" = "$line" ] && words=""
    what="$doc:$line: $(cut -c1-70 "${meta%.meta}.first")"
    case "$kind" in
      source)  check "$what" run_block "$src" "$text" "" ;;
      project) check "$what" run_block "$project" "$text" "${words#expect }" ;;
      file)    cp "$text" "$project/$words" ;;
      *)       check "$doc:$line: a check marker names source, project or file" false ;;
    esac
  done
  check "$doc has checked commands" test "$found" -eq 1
done

# The example programs of examples/ against the prefix the documents installed, in both
# data models, shared and static.
build_examples() {
  local build="$work/examples/$1"
  shift
  cmake -S "$src/examples" -B "$build" -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
    cmake --build "$build" &&
    env -u LD_LIBRARY_PATH "$build/vek-tour" German_Germany.1252 | grep -F "1.234.567" &&
    env -u LD_LIBRARY_PATH "$build/vek-tour-static" German_Germany.1252 | grep -F "1.234.567"
}
check "examples/ builds against the installed prefix and runs (LP64)" build_examples lp64
check "examples/ builds against the installed prefix and runs (ILP32)" build_examples ilp32 \
  -DCMAKE_CXX_FLAGS=-m32
checks_done
