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
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
demo_dir="$root/checker/testdata/colour_auto_in_a_pipe"
source "$root/tests/terminal/terminal_session.sh"
source "$root/tests/windows/game_folder.sh"
use_windows_build "$1"
expected="$root/tests/windows/checker_colour.screen"
first_socket=$socket

# A server of its own for each try: one just started has been seen to end
# at once (see run_console_hold.sh).
for try in 1 2 3; do
  socket="$first_socket-$try"
  tmux -L "$socket" -f /dev/null new-session -d -s play -x 250 -y 12 \
    "sleep 1; cd '$work/game' && env LANG=C.UTF-8 wine '$build/checker/ambershore-check.exe' --color=auto; echo \"status \$?\"; sleep 600"
  for _ in $(seq 1 300); do
    screen 2> /dev/null | grep -q '^status ' && break
    tmux -L "$socket" has-session -t play 2> /dev/null || break
    sleep 0.1
  done
  tmux -L "$socket" has-session -t play 2> /dev/null && break
  echo "tmux's server ended before the checker did (try $try); trying again"
done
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
