#!/usr/bin/env bash
# Builds and installs the library, then builds the example program against the installed
# package, as a client would, and runs it. Set-up and build progress go to standard error,
# so that standard output carries only the program's output (`example.sh --list | head`).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
prefix="$src/build/install"
{
  "$src/scripts/setup.sh"
  cmake -G Ninja -S "$src" -B "$src/build/release" -DCMAKE_BUILD_TYPE=Release \
    -DVEK_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$src/build/release"
  cmake --install "$src/build/release" >/dev/null
  cmake -G Ninja -S "$src/examples" -B "$src/build/example" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
  cmake --build "$src/build/example"
} >&2
exec "$src/build/example/vek-tour" "$@"
