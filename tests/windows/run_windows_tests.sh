#!/usr/bin/env bash
# Cross-builds the launcher for Windows with MinGW-w64 (the windows preset)
# and runs its CTest under Wine: the unit tests as Windows programs and
# every whole-program case of tests/cases/, with the launcher starting
# Windows builds of the stand-ins as TALVOR.EXE and QUILLBOX.EXE. CTest runs each program through the
# toolchain's emulator, cmake/wine-run.sh; this script only prepares Wine,
# and then runs the tests of its own that need Wine's console in a terminal
# or a launcher killed under way, or two paths to one folder, or a long
# game folder, or a menu longer than the console, or the demo files set
# aside held against the programs, or a folder on a network share, or the
# checker's colours on the console (run_console_hold.sh,
# run_console_text.sh, run_checker_console.sh, run_code_page_932.sh,
# run_paging.sh, run_two_paths.sh,
# run_long_game_folder.sh, run_killed_launcher.sh, run_guarded_aside.sh,
# run_ctrl_c_on_console.sh, run_network_share.sh, run_checker_colour.sh).
# A game that plays for 35 seconds (run_long_game.sh) runs beside CTest's
# tests, which run one at a time, and is waited for at the end.
#
#   run_windows_tests.sh [BUILD_DIR]      (default: build/windows)
#
# Needs cmake, g++-mingw-w64-x86-64 and wine (Debian). The Wine prefix is
# BUILD_DIR/wineprefix, made once and kept; Wine is kept quiet, never opens
# a window and never reads the terminal, so this runs as root on a machine
# without a display. Ends with status 0 when everything passed.
set -euo pipefail

if [ $# -gt 1 ]; then
  echo "usage: $0 [BUILD_DIR]" >&2
  exit 2
fi
# Every Wine start of this run, and what Wine starts, gets a fixed address
# space layout.
source "$(dirname "$0")/../../cmake/wine-prefix.sh"
fixed_wine_layout "$0" "$@"
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "${1:-$root/build/windows}"
build=$(cd "${1:-$root/build/windows}" && pwd)
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

for tool in cmake x86_64-w64-mingw32-g++-posix wine wineserver wineboot \
            winepath timeout perl; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing (Debian: cmake g++-mingw-w64-x86-64 wine)" >&2
    exit 2
  fi
done

use_wine_prefix "$build/wineprefix"
trap stop_wine EXIT

echo "== configure and build: $build"
(cd "$root" && cmake --preset windows -B "$build") < /dev/null
cmake --build "$build" -j "$jobs" < /dev/null

prepare_wine_prefix "$build/wineboot.log"
# Wine's own services started now: the first program of a session waits for
# them, and CTest gives test discovery only a few seconds.
if ! timeout -k 10 300 wine cmd.exe /c exit < /dev/null > /dev/null 2>&1; then
  echo "Wine cannot run cmd.exe" >&2
  exit 1
fi

echo "== a game that plays for 35 seconds, beside the tests below"
long_game_log="$build/long_game.log"
bash "$root/tests/windows/run_long_game.sh" "$build" > "$long_game_log" 2>&1 < /dev/null &
long_game=$!
trap 'kill "$long_game" 2> /dev/null || true; stop_wine' EXIT

echo "== unit tests and whole-program cases under Wine"
(cd "$root" && ctest --preset windows --test-dir "$build") < /dev/null

echo "== the console held open after an error, in a terminal"
bash "$root/tests/windows/run_console_hold.sh" "$build" < /dev/null

echo "== a menu longer than the console, a page at a time, in a terminal"
bash "$root/tests/windows/run_paging.sh" "$build" < /dev/null

echo "== letters beyond ASCII on the console, in a terminal"
bash "$root/tests/windows/run_console_text.sh" "$build" < /dev/null

echo "== the checker's letters on the console, in a terminal"
bash "$root/tests/windows/run_checker_console.sh" "$build" < /dev/null

echo "== a Shift-JIS catalogue in code page 932, letter by letter"
bash "$root/tests/windows/run_code_page_932.sh" "$build" < /dev/null

echo "== one folder by two paths, C: and Z:, is one lock"
bash "$root/tests/windows/run_two_paths.sh" "$build" < /dev/null

echo "== a folder by the tool's name in a game folder of 253 characters"
bash "$root/tests/windows/run_long_game_folder.sh" "$build" < /dev/null

echo "== a killed launcher takes its game with it"
bash "$root/tests/windows/run_killed_launcher.sh" "$build" < /dev/null

echo "== the demo files set aside are out of the programs' reach"
bash "$root/tests/windows/run_guarded_aside.sh" "$build" < /dev/null

echo "== Ctrl-C bursts through the game's end and the clean-up, in a terminal"
bash "$root/tests/windows/run_ctrl_c_on_console.sh" "$build" 2 burst < /dev/null

echo "== Ctrl-C ends what the game left running, in a terminal"
bash "$root/tests/windows/run_ctrl_c_on_console.sh" "$build" 2 while-waiting < /dev/null

echo "== a game on a network share"
bash "$root/tests/windows/run_network_share.sh" "$build" < /dev/null

echo "== the checker's colours on the console, in a terminal"
bash "$root/tests/windows/run_checker_colour.sh" "$build" < /dev/null

echo "== the game that played for 35 seconds was waited for"
if ! wait "$long_game"; then
  cat "$long_game_log"
  exit 1
fi
cat "$long_game_log"
