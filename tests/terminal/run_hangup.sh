#!/usr/bin/env bash
# Closes the terminal while the game runs: tmux plays the demo game folder,
# and once the game is on the screen the terminal goes away, as when a
# player closes its window. The launcher gets the hangup, and must still
# give the game's demo files back: the folder must end as it began.
#
#   run_hangup.sh LAUNCHER DEMO_DIR
set -u
launcher=$1
demo_dir=$2

source "$(dirname "$0")/terminal_session.sh"

# Whether process $1 still runs (a zombie has ended).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ "$state" != Z* ]]
}

# The launcher is the terminal's own process, as in a window of its own.
tmux -L "$socket" -f /dev/null new-session -d -s play -x 100 -y 50 \
  "cd '$work/game' && exec '$launcher'"
pid=$(tmux -L "$socket" display-message -p -t play '#{pane_pid}')

wait_for "Choice:"
tmux -L "$socket" send-keys -t play "2" Enter
wait_for "press Enter to quit the game"
# All that the launcher and its programs wrote so far, on either stream.
printf '%s\n' 'ERROR: Invalid mod detected. Name of mod: "Broken Bridge"' \
  "1) Frozen Harbour" "2) Night Shift" "3) Lantern Row" "4) Next" "Choice: 2" \
  "QUILLBOX.EXE: given: MODS/NIGHT.ARC *.dmo" "QUILLBOX.EXE: extracted DEMO1.DMO" \
  "TALVOR.EXE: given: /gMODS/NIGHT.ARC" \
  "TALVOR.EXE: DEMO1.DMO: Night Shift: the night watch" \
  "TALVOR.EXE: playing; press Enter to quit the game." > "$work/expected"
screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > "$work/screen"
if ! cmp -s "$work/expected" "$work/screen"; then
  echo "FAIL: the screen differs (expected, then actual):"
  diff -u "$work/expected" "$work/screen"
  exit 1
fi
[ -f "$work/game/DEMO1.TEMP_DMO" ] || { echo "FAIL: the game's demo files were not moved aside"; exit 1; }

tmux -L "$socket" kill-server
for _ in $(seq 1 200); do
  running "$pid" || break
  sleep 0.1
done
if running "$pid"; then
  echo "FAIL: the launcher still runs after the hangup"
  kill -KILL "$pid"
  exit 1
fi

if ! diff -r "$demo_dir" "$work/game"; then
  echo "FAIL: the game folder differs from how it began (above)"
  exit 1
fi
echo "terminal hangup: passed"
