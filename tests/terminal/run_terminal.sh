#!/usr/bin/env bash
# Plays the demo game folder in a real terminal: tmux runs the launcher,
# keys are typed with send-keys, and the screen read with capture-pane is
# compared with what a player must see.
#
#   run_terminal.sh LAUNCHER DEMO_DIR EXPECTED_SCREEN
set -u
launcher=$1
demo_dir=$2
expected=$3

source "$(dirname "$0")/terminal_session.sh"

# Counts how often TEXT is on the screen.
count_of() { screen | grep -cF -- "$1"; }

tmux -L "$socket" -f /dev/null new-session -d -s play -x 100 -y 50 \
  "cd '$work/game' && '$launcher'; echo \"[launcher ended with status \$?]\"; sleep 600"

wait_for "Choice:"
tmux -L "$socket" send-keys -t play "9" Enter
for _ in $(seq 1 200); do
  [ "$(count_of "Choice:")" -ge 2 ] && break
  sleep 0.1
done
tmux -L "$socket" send-keys -t play "2" Enter
wait_for "press Enter to quit the game"
tmux -L "$socket" send-keys -t play Enter
wait_for "[launcher ended with status"

# The screen without the blank rows below the last line of text.
screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > "$work/screen"
if ! cmp -s "$expected" "$work/screen"; then
  echo "FAIL: the screen differs (expected, then actual):"
  diff -u "$expected" "$work/screen"
  exit 1
fi
echo "terminal run: passed"
