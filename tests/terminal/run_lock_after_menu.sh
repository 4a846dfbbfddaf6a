#!/usr/bin/env bash
# The refusal of a busy folder said before the menu does not keep the
# folder: a launcher waits at its menu in a terminal, a second launch
# begins and plays meanwhile, and the answer of the first is then refused,
# since the launch itself takes the lock.
#
#   run_lock_after_menu.sh LAUNCHER TALVOR QUILLBOX GAME_BASE
set -u
launcher=$1
demo_dir=$4

source "$(dirname "$0")/terminal_session.sh"
game="$work/game"
cp "$2" "$game/TALVOR.EXE" && cp "$3" "$game/QUILLBOX.EXE" || exit 1

tmux -L "$socket" -f /dev/null new-session -d -s play -x 100 -y 30 \
  "cd '$game' && '$launcher'; echo \"[launcher ended with status \$?]\"; sleep 600"
wait_for "Choice:"

# The second launch's game plays until the test lets it end.
echo second-launch > "$game/_standin.game"
echo 'while [ ! -f _standin.release ]; do sleep 0.1; done' > "$game/_standin.second"
(cd "$game" && printf '2\n' | timeout -k 5 60 "$launcher" > "$work/second.out" \
   2> "$work/second.err"
 echo $? > "$work/second.status") &
second=$!
trap 'touch "$game/_standin.release"; wait "$second"; cleanup' EXIT
for _ in $(seq 1 200); do
  grep -q "TALVOR.EXE: playing" "$work/second.out" 2>/dev/null && break
  sleep 0.1
done
grep -q "TALVOR.EXE: playing" "$work/second.out" ||
  { echo "FAIL: the second launch never played"; cat "$work/second.out"; exit 1; }

tmux -L "$socket" send-keys -t play 2 Enter
wait_for "ERROR: Another launch is running in this folder."
wait_for "[launcher ended with status 1]"

touch "$game/_standin.release"
wait "$second"
status=$(cat "$work/second.status")
[ "$status" = 0 ] || { echo "FAIL: the second launch ended with $status"; cat "$work/second.out"; exit 1; }
# All that the second launch and its game wrote, and nothing on standard
# error.
printf '%s\n' "1) Frozen Harbour" "2) Night Shift" "3) Next" \
  "Choice: TALVOR.EXE: playing" > "$work/second.expected"
if ! cmp -s "$work/second.expected" "$work/second.out" || [ -s "$work/second.err" ]; then
  echo "FAIL: the second launch's output differs (expected, then actual):"
  diff -u "$work/second.expected" "$work/second.out"
  echo "--- its standard error:"
  cat "$work/second.err"
  exit 1
fi
# The first launcher's whole screen: the menu, the answer and the refusal.
printf '%s\n' "1) Frozen Harbour" "2) Night Shift" "3) Next" "Choice: 2" \
  "ERROR: Another launch is running in this folder." \
  "[launcher ended with status 1]" > "$work/first.expected"
screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' > "$work/first.screen"
if ! cmp -s "$work/first.expected" "$work/first.screen"; then
  echo "FAIL: the first launcher's screen differs (expected, then actual):"
  diff -u "$work/first.expected" "$work/first.screen"
  exit 1
fi
for n in 1 2 3; do
  [ "$(cat "$game/DEMO$n.DMO" 2>/dev/null)" = "game demo $n" ] ||
    { echo "FAIL: DEMO$n.DMO is not the game's after both runs"; ls -l "$game"; exit 1; }
done
echo "lock after the menu: passed"
