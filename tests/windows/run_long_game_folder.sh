#!/usr/bin/env bash
# A game folder whose Windows path is 253 characters long, with a folder
# by the archive tool's name in it and both programs on PATH, under Wine:
#
#   run_long_game_folder.sh BUILD_DIR
#
# A folder is no program, so the launcher's look-up passes over it to the
# tool on PATH, and the launch must start that same tool and then the game:
# both log their arguments, the folder is given back and the status is 0.
# The programs are on PATH, not in the game folder: Wine starts no program
# whose full path is 260 characters or more, not even by its short 8.3
# path (see the README). The Wine prefix is BUILD_DIR/wineprefix,
# prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

bin="$work/bin"
mkdir -p "$bin" || exit 1
cp "$build/tests/standin_talvor.exe" "$bin/TALVOR.EXE" &&
  cp "$build/tests/standin_quillbox.exe" "$bin/QUILLBOX.EXE" || exit 1
# Wine names a Unix path Z: followed by the path itself.
game="$work/game"
while [ $((${#game} + 2)) -lt 253 ]; do
  room=$((253 - ${#game} - 2 - 1))
  [ "$room" -gt 60 ] && room=60
  game+=/$(printf 'd%.0s' $(seq 1 "$room"))
done
mkdir -p "$game/QUILLBOX.EXE" && cp -R "$root/tests/game_base/." "$game/" ||
  exit 1
windows_game=$(cd "$game" && wine cmd.exe /c cd 2> /dev/null | tr -d '\r')
WINEPATH=$(wine winepath -w "$bin" 2> /dev/null | tr -d '\r')
export WINEPATH

(cd "$game" && printf '2\n' | run_within 120 wine "$build/launcher/ambershore.exe" \
  > "$work/out" 2> "$work/err")
status=$?
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ "${#windows_game}" -eq 253 ] ||
  fail "the game folder's path is ${#windows_game} characters, not 253: $windows_game"
[ "$status" -eq 0 ] || fail "the launcher ended with status $status"
grep -q "^  extracted DEMO1.DMO NIGHTCAP.dmo" "$game/_standin.log" 2> /dev/null ||
  fail "the tool on PATH extracted nothing"
grep -q "^TALVOR.EXE" "$game/_standin.log" 2> /dev/null || fail "the game did not run"
game_folder_is_restored "$game" || fail "the game folder was not given back"
why=$(output_is "the launcher's standard output" "$work/out" "1) Frozen Harbour" \
  "2) Night Shift" "3) Next" "Choice: TALVOR.EXE: playing") || fail "$why"
why=$(output_is "its standard error" "$work/err") || fail "$why"
if [ "$failures" -gt 0 ]; then
  echo "the launcher's output:"
  cat "$work/out"
  echo "its standard error:"
  cat "$work/err"
  echo "the stand-ins' log:"
  cat "$game/_standin.log" 2> /dev/null
  echo "long game folder: $failures failure(s)"
  exit 1
fi
echo "long game folder: the tool on PATH and the game ran, status 0"
