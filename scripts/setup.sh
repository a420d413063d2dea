#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and package vek in both data
# models. Idempotent: packages already present are left alone. What apt prints goes to
# build/setup.log, shown only when a step fails.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
# sudo resets the environment: the front end is passed through env, after it.
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y)

packages=(g++ g++-multilib cmake ninja-build pkg-config dpkg-dev googletest libgtest-dev
          libbenchmark-dev libicu-dev libicu-dev:i386 clang libclang-rt-14-dev)

mkdir -p "$src/build"
log="$src/build/setup.log"
: >"$log"

# Runs one step with its output in the log; on failure shows the log and stops.
quietly() {
  if ! "$@" >>"$log" 2>&1; then
    echo "setup.sh: failed: $*" >&2
    cat "$log" >&2
    exit 1
  fi
}

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  quietly "${SUDO[@]}" dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup.sh: installing ${missing[*]} (log: build/setup.log)" >&2
  quietly "${APT[@]}" update
  quietly "${APT[@]}" install --no-install-recommends "${missing[@]}"
elif [ "$need_update" -eq 1 ]; then
  quietly "${APT[@]}" update
fi
