#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh and checks them without installing them
# on this system: their dependencies (ICU's run-time, each other), their multiarch paths,
# that apt resolves them here with the amd64 and i386 packages side by side, that the paths
# the two architectures share hold the same bytes (Multi-Arch: same); then unpacks them into
# a scratch root and builds and runs the example program against it, as on a system that has
# them installed, with pkg-config (shared and static) and with CMake (vek::vek and
# vek::vek_static), in both data models. On the scratch root, CPATH and LIBRARY_PATH stand in
# for the compiler's system directories and LD_LIBRARY_PATH for the loader's.
set -uo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/install/checks.sh"
work="$src/build/package-check"
root="$work/root"
debs="$src/build/packages"
version=$(sed -n 's/^project(vek VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb_version="$version-1"
rm -rf "$work"
mkdir -p "$root"

field() { dpkg-deb -f "$1" "$2"; }

# The field of a package matches an extended regular expression.
field_matches() {
  local value
  value=$(field "$1" "$2")
  echo "$2: $value"
  grep -Eq -- "$3" <<<"$value"
}

# Every path the package holds is one of the given ones (directories aside), and each of
# them is there.
holds_exactly() {
  local deb=$1
  shift
  local listed expected
  listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./##' | sort)
  expected=$(printf '%s\n' "$@" | sort)
  diff <(echo "$expected") <(echo "$listed")
}

holds() {
  local deb=$1 path
  shift
  local listed
  listed=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./##')
  for path in "$@"; do
    grep -qx -- "$path" <<<"$listed" || { echo "missing: $path"; return 1; }
  done
}

elf_class_is() { readelf -h "$1" | grep -q "Class: *$2"; }

# The paths both architectures' packages hold are the same bytes.
shared_paths_agree() {
  local a="$work/unpacked/$1" b="$work/unpacked/$2" shared=0 path
  while IFS= read -r path; do
    [ -f "$b/$path" ] || continue
    shared=$((shared + 1))
    cmp "$a/$path" "$b/$path" || return 1
  done < <(cd "$a" && find . -type f)
  echo "$shared shared files"
  [ "$shared" -gt 0 ]
}

# Builds the example program with a compiler command and runs it on the scratch root.
build_and_run() {
  local triplet=$1 program=$2
  shift 2
  (cd "$work" && CPATH="$root/usr/include" LIBRARY_PATH="$root/usr/lib/$triplet" "$@") &&
    run_on_root "$triplet" "$program" German_Germany.1252 >"$program.out" &&
    grep -F "1.234.567" "$program.out"
}

# Runs a program on the scratch root, at a fixed moment so that runs can be compared.
run_on_root() {
  local triplet=$1
  shift
  TZ=UTC SOURCE_DATE_EPOCH=1678190400 LD_LIBRARY_PATH="$root/usr/lib/$triplet" "$@"
}

# The pkg-config file of /usr names the multiarch directory and no run path.
system_pc_is_plain() {
  local pc="$root/$1/pkgconfig/vek.pc"
  cat "$pc"
  grep -qx 'prefix=/usr' "$pc" && grep -qxF "libdir=\${prefix}/${1#usr/}" "$pc" && ! grep -q rpath "$pc"
}

build_with_cmake() {
  local triplet=$1 build=$2
  shift 2
  cmake -S "$src/examples" -B "$build" -DCMAKE_PREFIX_PATH="$root/usr" "$@" &&
    cmake --build "$build" &&
    for program in vek-tour vek-tour-static; do
      run_on_root "$triplet" "$build/$program" German_Germany.1252 >"$build/$program.out" || return 1
    done
}

same_output() {
  local first=$1 other
  shift
  for other in "$@"; do cmp "$first" "$other" || return 1; done
}

check "scripts/package.sh builds the packages of both architectures" "$src/scripts/package.sh"
check "apt resolves the dependencies of all four packages together" \
  apt-get install --simulate -o Debug::NoLocking=1 "$debs"/*.deb

for arch in amd64 i386; do
  case "$arch" in
    amd64) triplet=x86_64-linux-gnu class=ELF64 flags=() ;;
    i386)  triplet=i386-linux-gnu class=ELF32 flags=(-m32) ;;
  esac
  runtime="$debs/libvek0_${deb_version}_$arch.deb"
  dev="$debs/libvek-dev_${deb_version}_$arch.deb"
  lib="usr/lib/$triplet"
  check "$arch: libvek0 depends on ICU's run-time and the C++ run-time" \
    field_matches "$runtime" Depends 'libicu[0-9]+ \(>= [^)]*\).*libstdc\+\+6'
  check "$arch: libvek-dev depends on libvek0 of its version and on libicu-dev" \
    field_matches "$dev" Depends "(^|, )libvek0 \(= $deb_version\), (.*, )?libicu-dev$"
  for deb in "$runtime" "$dev"; do
    check "$arch: $(basename "$deb") is Multi-Arch: same, for $arch" \
      field_matches "$deb" Multi-Arch '^same$'
    check "$arch: $(basename "$deb") is for $arch" field_matches "$deb" Architecture "^$arch\$"
  done
  check "$arch: libvek0 holds the shared library in /$lib and nothing else" \
    holds_exactly "$runtime" "$lib/libvek.so.0" "$lib/libvek.so.$version"
  check "$arch: libvek-dev holds headers, links, the static library, CMake and pkg-config files" \
    holds "$dev" usr/include/vek/iostream usr/include/vek/__config "$lib/libvek.so" \
    "$lib/libvek.a" "$lib/cmake/vek/vekConfig.cmake" "$lib/cmake/vek/vekTargets.cmake" \
    "$lib/pkgconfig/vek.pc"
  # Every package of the architecture (each flavour of the library has a run-time package).
  mkdir -p "$work/unpacked/$arch"
  for deb in "$debs"/*_"$arch".deb; do
    dpkg-deb -x "$deb" "$work/unpacked/$arch"
    dpkg-deb -x "$deb" "$root"
  done
  check "$arch: the shared library is $class" elf_class_is "$root/$lib/libvek.so.$version" "$class"
  check "$arch: vek.pc names /$lib and writes no run path (the loader searches it)" \
    system_pc_is_plain "$lib"
done
check "the paths both architectures hold are the same bytes" shared_paths_agree amd64 i386

# Programs against the installed packages. pkg-config takes the LP64 vek.pc, as it does by
# default on a system with both architectures: it leaves out the system directories, so
# the compiler takes the library of its own data model.
pc="env PKG_CONFIG_LIBDIR=$root/usr/lib/x86_64-linux-gnu/pkgconfig pkg-config"
tour="$src/examples/tour.cpp"
for arch in amd64 i386; do
  case "$arch" in
    amd64) triplet=x86_64-linux-gnu flags=() ;;
    i386)  triplet=i386-linux-gnu flags=(-m32) ;;
  esac
  out="$work/$arch"
  mkdir -p "$out"
  check "$arch: g++ ${flags[*]} app.cpp \$(pkg-config --cflags --libs vek) builds and runs" \
    build_and_run "$triplet" "$out/pc" \
    bash -c "g++ ${flags[*]} -std=c++17 $tour -o $out/pc \$($pc --cflags --libs vek)"
  check "$arch: the same with the package's own vek.pc" \
    build_and_run "$triplet" "$out/pc-own" \
    bash -c "g++ ${flags[*]} -std=c++17 $tour -o $out/pc-own \$(PKG_CONFIG_LIBDIR=$root/usr/lib/$triplet/pkgconfig pkg-config --cflags --libs vek)"
  check "$arch: g++ -static ${flags[*]} \$(pkg-config --static ...) builds a static program" \
    build_and_run "$triplet" "$out/pc-static" \
    bash -c "g++ -static ${flags[*]} -std=c++17 $tour -o $out/pc-static \$($pc --static --cflags --libs vek)"
  check "$arch: the static program needs no shared library" \
    bash -c "readelf -d '$out/pc-static' | grep -c NEEDED; ! readelf -d '$out/pc-static' | grep -q NEEDED"
  cmake_flags=()
  [ ${#flags[@]} -gt 0 ] && cmake_flags=(-DCMAKE_CXX_FLAGS="${flags[*]}")
  check "$arch: find_package(vek) builds the examples with vek::vek and vek::vek_static" \
    build_with_cmake "$triplet" "$out/cmake" "${cmake_flags[@]}"
  check "$arch: every build prints the same" \
    same_output "$out/pc.out" "$out/pc-own.out" "$out/pc-static.out" \
    "$out/cmake/vek-tour.out" "$out/cmake/vek-tour-static.out"
done
checks_done
