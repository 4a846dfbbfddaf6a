#!/usr/bin/env bash
# One game folder reached by two paths is one folder to the lock, under
# Wine:
#
#   run_two_paths.sh BUILD_DIR
#
# The first launch runs in the folder by its Z: path (Wine's Unix root);
# while its game plays, the game starts a second launcher in the same
# folder reached through drive C: (a link in the prefix's drive_c). The
# second launch must be refused. The Wine prefix is BUILD_DIR/wineprefix,
# prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

link_name="ambershore-two-paths-$$"
link="$WINEPREFIX/drive_c/$link_name"
trap 'rm -f "$link"; rm -rf "$work"' EXIT
game="$work/game"
make_game_folder "$build" "$game" || exit 1
ln -s "$game" "$link" || exit 1
printf '2\n' > "$game/_standin.input"
echo second-launch > "$game/_standin.game"
printf 'cmd /c "cd /d C:\\%s && ambershore.exe < _standin.input"\r\n' \
  "$link_name" > "$game/_standin.second"

(cd "$game" && run_within 120 wine ambershore.exe < _standin.input \
  > "$work/out" 2> "$work/err")
status=$?
failures=0
if ! grep -q "ERROR: Another launch is running in this folder." "$work/out"; then
  echo "FAIL: the launch through drive C: was not refused"
  failures=1
fi
if ! grep -q "a second launch ended with status 1" "$game/_standin.log"; then
  echo "FAIL: the second launch did not end with status 1:"
  cat "$game/_standin.log"
  failures=1
fi
[ "$status" = 0 ] || { echo "FAIL: the first launch ended with $status"; failures=1; }
# Both launchers write to the same console: the first's menu, its game,
# and the second's refusal, and nothing on standard error.
output_is "FAIL: the launchers' standard output" "$work/out" \
  "1) Frozen Harbour" "2) Night Shift" "3) Next" "Choice: TALVOR.EXE: playing" \
  "ERROR: Another launch is running in this folder." || failures=1
output_is "FAIL: their standard error" "$work/err" || failures=1
if ! why=$(game_folder_is_restored "$game"); then
  echo "FAIL: the folder was not given back: $why"
  failures=1
fi
if [ "$failures" -gt 0 ]; then
  tr -d '\r' < "$work/out"
  tr -d '\r' < "$work/err"
  exit 1
fi
echo "two paths to one folder: one lock"
