#!/usr/bin/env bash
# Builds the release packages with CPack:
#
#   make_dist.sh DIST_DIR
#
# writes into DIST_DIR (emptied first) exactly these three files:
#   ambershore-VERSION-windows-x86_64.zip    for players on Windows
#   ambershore-VERSION-linux-x86_64.tar.gz   the install tree
#   ambershore_VERSION_amd64.deb             the Debian package
# from optimised builds without the tests, the presets dist-linux
# (build/dist-linux) and dist-windows (build/dist-windows, cross-built with
# MinGW-w64). JOBS in the environment is how many compilers run at a time
# (default: the number of cores). Needs cmake, dpkg-dev, gzip and
# g++-mingw-w64-x86-64 (Debian).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
dist=$(cd "$1" && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps gzip \
            x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing (Debian: cmake dpkg-dev gzip g++-mingw-w64-x86-64)" >&2
    exit 2
  fi
done

# Builds and packages one preset; the packages land in build/PRESET/packages,
# emptied first so that nothing stale is copied.
package() {  # package PRESET CMAKE_ARGUMENTS...
  local preset=$1
  shift
  local build=$root/build/$preset
  echo "== configure and build: $build"
  (cd "$root" && cmake --preset "$preset" "$@" < /dev/null &&
     cmake --build --preset "$preset" -j "$jobs" < /dev/null)
  rm -rf "$build/packages"
  (cd "$build" && cpack < /dev/null)
}

# Linux: the flags of a Debian package build, with every hardening option.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
package dist-linux \
  "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CFLAGS) $cppflags" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
package dist-windows

rm -rf "${dist:?}"/*
cp "$root"/build/dist-linux/packages/*.tar.gz \
   "$root"/build/dist-linux/packages/*.deb \
   "$root"/build/dist-windows/packages/*.zip "$dist/"
echo "== packages in $dist"
ls -l "$dist"
