#!/usr/bin/env bash
# A launcher killed while its game plays takes the game with it, under
# Wine:
#
#   run_killed_launcher.sh BUILD_DIR
#
# The game (a cmd.exe loop of the game stand-in's one-second pause, which
# the game stand-in runs) writes a line a second in the game folder. The launcher's process is then killed, as by
# Task Manager or a crash; from a moment later on, no line may be added,
# since the next launch could by then have given the game's files back.
# The Wine prefix is BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

game="$work/game"
launcher=
cleanup() {
  [ -n "$launcher" ] && kill -KILL "$launcher" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
make_game_folder "$build" "$game" || exit 1
echo second-launch > "$game/_standin.game"
printf '%s\r\n' 'cmd /c "for /l %i in (1,1,30) do @TALVOR.EXE _standin-role pause-1 >> _standin.beat"' \
  > "$game/_standin.second"
printf '2\n' > "$work/input"
# The launcher is this process itself: wine runs it in place.
(cd "$game" && exec wine ambershore.exe < "$work/input" > "$work/out" 2>&1) &
launcher=$!

beats() { { wc -l < "$game/_standin.beat"; } 2>/dev/null || echo 0; }
for _ in $(seq 1 300); do
  [ "$(beats)" -ge 2 ] && break
  sleep 0.1
done
if [ "$(beats)" -lt 2 ]; then
  echo "FAIL: the game never played"
  cat "$work/out"
  exit 1
fi
kill -KILL "$launcher"
wait "$launcher" 2>/dev/null
launcher=
# What was under way as the launcher died may still land.
sleep 2
before=$(beats)
sleep 4
after=$(beats)
if [ "$after" != "$before" ]; then
  echo "FAIL: the game went on after its launcher was killed ($before lines, then $after)"
  exit 1
fi
echo "killed launcher: its game ended with it"
