#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test vek in both data models.
# Idempotent: packages already present are left alone.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

packages=(g++ g++-multilib cmake ninja-build pkg-config googletest libgtest-dev
          libbenchmark-dev libicu-dev libicu-dev:i386 clang libclang-rt-14-dev)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif [ "${need_update:-0}" -eq 1 ]; then
  $SUDO apt-get update -qq
fi
