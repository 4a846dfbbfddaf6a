#!/usr/bin/env bash
# A game that plays for 35 seconds, under Wine:
#
#   run_long_game.sh BUILD_DIR
#
# The launcher waits for the game however long it plays, then gives the
# game's files back and ends with status 0: the whole-program case
# tests/windows/cases/game_plays_35_seconds, run by tests/run_case.sh as
# CTest runs the others. It is kept out of CTest, which runs the Windows
# tests one at a time, so that run_windows_tests.sh can run it beside them.
# The Wine prefix is BUILD_DIR/wineprefix, prepared by
# run_windows_tests.sh.
set -u
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd) || exit 2
exec bash "$root/tests/run_case.sh" --windows \
  --emulator "$root/cmake/wine-run.sh" --emulator "$build/wineprefix" \
  "$root/tests/windows/cases/game_plays_35_seconds" \
  "$build/tests/standin_talvor.exe" "$build/tests/standin_quillbox.exe" \
  "$build/tests/standin_list.exe" "$build/launcher/ambershore.exe"
