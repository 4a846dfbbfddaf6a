#!/usr/bin/env bash
# ambershore-check --color=auto on Wine's console, in a terminal (the only
# place where Wine gives a program a console):
#
#   run_checker_colour.sh BUILD_DIR
#
# The console starts without virtual terminal processing; the checker
# turns it on for its colours and keeps the rest of the console's mode, so
# that each line still ends its line. The screen, with its colours, must
# be tests/windows/checker_colour.screen byte for byte. The Wine prefix is
# BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
console_test "$root/checker/testdata/colour_auto_in_a_pipe" "$@"
expected="$root/tests/windows/checker_colour.screen"

console_session colour 250 12 300 "the checker did" \
  "sleep 1; cd '$work/game' && env LANG=C.UTF-8 wine '$build/checker/ambershore-check.exe' --color=auto; echo \"status \$?\"; sleep 600" \
  -q '^status '
tmux -L "$socket" capture-pane -e -p -t play > "$work/screen"
if [ "${AMBERSHORE_RECORD:-0}" = 1 ]; then
  cp "$work/screen" "$expected"
  echo "recorded $expected"
  exit 0
fi
if ! cmp -s "$expected" "$work/screen"; then
  echo "FAIL: the screen differs (expected, then actual; ESC shown as ^[):"
  diff -u <(cat -v "$expected") <(cat -v "$work/screen")
  exit 1
fi
echo "checker colour on the console: passed"
