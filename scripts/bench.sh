#!/usr/bin/env bash
# Builds the benchmarks (LP64, optimised) and runs them; vek and the host library side by side.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
"$src/scripts/setup.sh"
"$src/scripts/configure.sh" bench "$src/build"
for b in "$src"/build/bench/bench/*_bench; do "$b" "$@"; done
