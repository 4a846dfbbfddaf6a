#!/usr/bin/env bash
# Cross-builds the launcher for Windows with MinGW-w64 and tests it under
# Wine: the unit tests through CTest, then every whole-program case of
# tests/cases/, with the launcher's nine commands going through Wine's
# cmd.exe and Windows builds of the stand-ins as TALVOR.EXE and
# QUILLBOX.EXE.
#
#   run_windows_tests.sh BUILD_DIR
#
# Needs cmake, g++-mingw-w64-x86-64 and wine (Debian). The Wine prefix is
# BUILD_DIR/wineprefix, made once and kept; Wine is kept quiet, never opens
# a window and never reads the terminal, so this runs as root on a machine
# without a display. Ends with status 0 when everything passed.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
# The programs are handed to tests/run_case.sh as commands of several words.
if [[ "$build" == *[[:space:]]* ]]; then
  echo "the build folder's path must not hold blanks: $build" >&2
  exit 2
fi
jobs=$(nproc 2>/dev/null || echo 2)

for tool in cmake x86_64-w64-mingw32-g++-posix wine wineserver wineboot \
            winepath timeout perl; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing (Debian: cmake g++-mingw-w64-x86-64 wine)" >&2
    exit 2
  fi
done

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# Without Mono and Gecko a new prefix asks nothing: their installers would
# want a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# A wineserver left behind would keep CI waiting; this one belongs to our
# prefix alone.
stop_wine() {
  timeout -k 5 30 wineserver -k < /dev/null > /dev/null 2>&1 || true
}
trap stop_wine EXIT

echo "== configure and build: $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" < /dev/null
cmake --build "$build" -j "$jobs" < /dev/null

# The prefix is made once; a run cut short while making it leaves no mark,
# and the next run starts it afresh.
ready="$WINEPREFIX/.ambershore-ready"
if [ ! -f "$ready" ]; then
  echo "== make the Wine prefix: $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  if ! timeout -k 10 600 wineboot -i < /dev/null > "$build/wineboot.log" 2>&1; then
    cat "$build/wineboot.log" >&2
    echo "wineboot failed" >&2
    exit 1
  fi
  timeout -k 10 120 wineserver -w < /dev/null
  touch "$ready"
fi
# One wineserver for all the runs that follow, instead of one each, and
# Wine's own services started now: the first program of a session waits
# for them, and CTest gives test discovery only a few seconds.
timeout -k 5 30 wineserver -p < /dev/null || true
if ! timeout -k 10 300 wine cmd.exe /c exit < /dev/null > /dev/null 2>&1; then
  echo "Wine cannot run cmd.exe" >&2
  exit 1
fi

status=0

# One test at a time: under Wine, std::tmpfile() in programs that run side
# by side can pick the same name and fail with a sharing violation.
echo "== unit tests under Wine"
if ! ctest --test-dir "$build" --output-on-failure -j 1 < /dev/null; then
  status=1
fi

echo "== whole-program cases under Wine, through cmd.exe"
passed=0
failed=0
skipped=0
for case_dir in "$root"/tests/cases/*/; do
  set +e
  AMBERSHORE_WINDOWS=1 bash "$root/tests/run_case.sh" "$case_dir" \
    "wine $build/launcher/ambershore.exe" \
    "$build/tests/standin_talvor.exe" \
    "$build/tests/standin_quillbox.exe" \
    "wine $build/tests/standin_list.exe" < /dev/null
  result=$?
  set -e
  case $result in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)); status=1 ;;
  esac
done
echo "cases: $passed passed, $failed failed, $skipped skipped on Windows"
[ $((passed + failed + skipped)) -gt 0 ] || { echo "no cases found" >&2; status=1; }

exit $status
