#!/usr/bin/env bash
# Configures and builds one tree: scripts/configure.sh <ilp32|lp64|asan|tsan|fuzz|bench> [build-root]
set -euo pipefail
model=$1
root=${2:-build}
src=$(cd "$(dirname "$0")/.." && pwd)
args=(-G Ninja -S "$src" -B "$root/$model" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$model" in
  ilp32) args+=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/m32.cmake") ;;
  lp64)  ;;
  asan)  args+=(-DVEK_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug) ;;
  tsan)  args+=(-DVEK_SANITIZE=thread "-DVEK_TEST_NAME_FILTER=Thread|Concurren") ;;
  fuzz)  args+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEK_FUZZ=ON
               -DVEK_BUILD_TESTS=OFF) ;;
  bench) args+=(-DVEK_BUILD_TESTS=OFF -DVEK_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown tree: $model" >&2; exit 2 ;;
esac
cmake "${args[@]}" >/dev/null
cmake --build "$root/$model"
