#!/usr/bin/env bash
# The Windows launcher holds the game's demo files that it set aside, so
# that neither the archive tool nor the game can delete, rename or write
# them, under Wine:
#
#   run_guarded_aside.sh BUILD_DIR
#
# For each thing that a program may try on DEMO1.TEMP_DMO (the stand-ins'
# modes of standin::actOnAsideFile), one launch: the program must fail, the
# launch end with status 0 and the game's three demo files come back as
# they were. The Wine prefix is BUILD_DIR/wineprefix, prepared by
# run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

printf '2\n' > "$work/input"
failures=0
# program, mode, what its log says when the launcher held the file
for trial in "game delete-aside delete DEMO1.TEMP_DMO" \
             "tool rename-aside rename DEMO1.TEMP_DMO to DEMO1.SAV" \
             "game write-aside write over DEMO1.TEMP_DMO" \
             "game replace-aside replace DEMO1.TEMP_DMO"; do
  read -r program mode deed <<< "$trial"
  game="$work/$mode"
  make_game_folder "$build" "$game" || exit 1
  echo "$mode" > "$game/_standin.$program"
  (cd "$game" && run_within 120 wine ambershore.exe < "$work/input" \
      > "$work/out" 2> "$work/err")
  status=$?
  problem=
  if [ "$status" != 0 ]; then
    problem="ended with status $status"
  elif ! grep -qxF "  could not $deed" "$game/_standin.log"; then
    problem="the $program was let $deed"
  elif ! why=$(game_folder_is_restored "$game"); then
    problem="the folder is not as it was: $why"
  elif ! why=$(output_is "standard output" "$work/out" "1) Frozen Harbour" \
                 "2) Night Shift" "3) Next" "Choice: TALVOR.EXE: playing" &&
               output_is "standard error" "$work/err"); then
    problem=$why
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $mode: $problem"
    tr -d '\r' < "$work/out"
    tr -d '\r' < "$work/err"
    cat "$game/_standin.log"
    failures=$((failures + 1))
  else
    echo "$mode: the $program could not $deed; all given back"
  fi
done
[ "$failures" = 0 ]
