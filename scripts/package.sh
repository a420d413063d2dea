#!/usr/bin/env bash
# Builds the Debian binary packages of vek: scripts/package.sh [amd64] [i386]  (both when
# none is named). For each architecture, from an optimised build of that data model
# (build/release for amd64, build/release32 for i386, configured here when missing):
#   lib<name><N>  for each installed shared library lib<name>.so.<N>: the library, with the
#                 dependencies dpkg-shlibdeps finds for it (ICU's run-time, the C++ run-time);
#   libvek-dev    headers, the .so links, the static libraries, the CMake package and the
#                 pkg-config files; it depends on the run-time packages and on libicu-dev,
#                 which programs linked against the static library need.
# Libraries go to /usr/lib/<multiarch triplet>, where the loader finds them (ldconfig runs on
# installation), and every package is Multi-Arch: same, so the amd64 and i386 packages install
# side by side. The packages are written to build/packages/.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out="$src/build/packages"
revision=1
maintainer=${VEK_MAINTAINER:-"vek developers <vek@localhost>"}
version=$(sed -n 's/^project(vek VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb_version="$version-$revision"

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(amd64 i386)

# Configures (when needed) and builds the optimised library of one architecture.
build_tree() {
  local arch=$1 tree=$2
  local args=(-S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DVEK_BUILD_TESTS=OFF)
  [ -f "$tree/CMakeCache.txt" ] || args+=(-G Ninja)
  [ "$arch" = i386 ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/m32.cmake")
  cmake "${args[@]}" >/dev/null
  cmake --build "$tree" >/dev/null
}

elf_class() { readelf -h "$1" | sed -n 's/^ *Class: *//p'; }
soname() { readelf -d "$1" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p'; }

# Debian's name for the package of a shared library: libfoo.so.1 -> libfoo1,
# libfoo2.so.1 -> libfoo2-1.
package_of_soname() {
  local name=${1%.so.*} major=${1##*.so.}
  case "$name" in *[0-9]) echo "$name-$major" ;; *) echo "$name$major" ;; esac | tr '_' '-'
}

# Writes DEBIAN/control, DEBIAN/md5sums of a staged package and builds the .deb.
build_deb() {
  local dir=$1 package=$2 arch=$3 section=$4 depends=$5 summary=$6 body=$7
  mkdir -p "$dir/DEBIAN"
  (cd "$dir" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
     xargs -0 -r md5sum) >"$dir/DEBIAN/md5sums"
  cat >"$dir/DEBIAN/control" <<EOF
Package: $package
Source: vek
Version: $deb_version
Architecture: $arch
Multi-Arch: same
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$dir" | cut -f1)
Depends: $depends
Section: $section
Priority: optional
Description: $summary
$body
EOF
  dpkg-deb --build --root-owner-group -Zxz "$dir" "$out/${package}_${deb_version}_${arch}.deb" >/dev/null
}

about=" vek is a compiled C++ runtime library (streams, locales and facets, strings,
 allocators, exceptions, complex numbers, character-array streams, and the C++98
 containers and algorithms) in its own namespace, for code moved from 32-bit Windows."

package_arch() {
  local arch=$1 tree triplet want
  case "$arch" in
    amd64) tree="$src/build/release" triplet=x86_64-linux-gnu want=ELF64 ;;
    i386)  tree="$src/build/release32" triplet=i386-linux-gnu want=ELF32 ;;
    *) echo "package.sh: unknown architecture: $arch (amd64 or i386)" >&2; exit 2 ;;
  esac
  build_tree "$arch" "$tree"
  local work="$src/build/package-work/$arch"
  rm -rf "$work"
  mkdir -p "$work/debian"
  local stage="$work/stage" libdir="usr/lib/$triplet"
  DESTDIR="$stage" cmake --install "$tree" --prefix /usr >/dev/null

  # One run-time package per shared library, named after its SONAME.
  local runtime_depends=() lib
  for lib in "$stage/$libdir"/lib*.so.*; do
    [ -L "$lib" ] && continue
    if [ "$(elf_class "$lib")" != "$want" ]; then
      echo "package.sh: $lib is not $want: $tree was configured for another data model" >&2
      exit 1
    fi
    local so package dir
    so=$(soname "$lib")
    package=$(package_of_soname "$so")
    dir="$work/debian/$package"
    mkdir -p "$dir/$libdir" "$dir/DEBIAN"
    mv "$lib" "$stage/$libdir/$so" "$dir/$libdir/"
    # The library's own dependencies; dpkg-shlibdeps reads the package layout under debian/.
    printf 'Source: vek\n\nPackage: %s\nArchitecture: any\n' "$package" >"$work/debian/control"
    local depends
    depends=$(cd "$work" && dpkg-shlibdeps -O "debian/$package/$libdir/$(basename "$lib")" |
              sed -n 's/^shlibs:Depends=//p')
    echo "${so%.so.*} ${so##*.so.} $package (>= $version)" >"$dir/DEBIAN/shlibs"
    echo "activate-noawait ldconfig" >"$dir/DEBIAN/triggers"
    build_deb "$dir" "$package" "$arch" libs "$depends" \
      "vek C++ runtime library ($so)" "$about
 .
 This package holds the shared library $so."
    runtime_depends+=("$package (= $deb_version)")
  done
  if [ ${#runtime_depends[@]} -eq 0 ]; then
    echo "package.sh: no shared library was installed from $tree" >&2
    exit 1
  fi

  # Everything else is for building programs.
  local dev="$work/debian/libvek-dev"
  mv "$stage" "$dev"
  local dev_depends
  dev_depends="$(IFS=,; echo "${runtime_depends[*]}" | sed 's/,/, /g'), libicu-dev"
  build_deb "$dev" libvek-dev "$arch" libdevel "$dev_depends" \
    "vek C++ runtime library: development files" "$about
 .
 This package holds the headers, the static library, the CMake package (vek::vek,
 vek::vek_static) and the pkg-config files (pkg-config vek)."
}

rm -rf "$out"
mkdir -p "$out"
for arch in "${arches[@]}"; do package_arch "$arch"; done
ls "$out"/*.deb
