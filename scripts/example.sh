#!/usr/bin/env bash
# Builds and installs the library, then builds the example program against the installed
# package, as a client would, and runs it. Set-up and build messages go to standard error
# (the build's own output to build/logs/example.log, shown when a step fails), so that
# standard output carries only the program's output (`example.sh --list | head`).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
prefix="$src/build/install"
log="$src/build/logs/example.log"
"$src/scripts/setup.sh"
mkdir -p "$(dirname "$log")"
: >"$log"

# Runs one build step with its output in the log; on failure shows the log and stops.
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    echo "example.sh: failed: $*" >&2
    cat "$log" >&2
    exit 1
  fi
}

echo "example.sh: building vek and installing it in build/install (log: build/logs/example.log)" >&2
quietly cmake -G Ninja -S "$src" -B "$src/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DVEK_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
quietly cmake --build "$src/build/release"
quietly cmake --install "$src/build/release"
quietly cmake -G Ninja -S "$src/examples" -B "$src/build/example" -DCMAKE_PREFIX_PATH="$prefix"
quietly cmake --build "$src/build/example"
exec "$src/build/example/vek-tour" "$@"
