#!/usr/bin/env bash
# Ctrl-C on the launcher's console under Wine, in a terminal (the only
# place where Wine gives a program a console), run after run:
#
#   run_ctrl_c_on_console.sh BUILD_DIR [RUNS [SCENARIO...]]
#
# RUNS of each scenario (default 3), of both unless some are named:
#   after-the-answer   one Ctrl-C 0.1 s after the player's answer, while
#                      the game's demo files are moved aside
#   burst              20 presses as the game plays (waiting in a program
#                      of its own, started before the first press), through
#                      its end and the clean-up
#   while-waiting      one Ctrl-C once the launcher says that it waits for
#                      two programs that the game left running, which take
#                      no Ctrl-C themselves: the launcher must end them
#                      (neither may write or log after it)
#
# Whatever the Ctrl-C ends of the archive tool and the game, the launcher
# must end with status 0 and give the game's demo files back, each run.
#
# Wine's console leaves the terminal's ISIG on, so each press is also a
# SIGINT to every Wine process in the terminal's foreground group. A
# program that is just being started then either dies before Wine has set
# it up (its parent's CreateProcessW fails with ERROR_INTERNAL_ERROR: "cannot
# start: Internal error") or hangs in the fork before its exec; on Windows
# the program would start and get the Ctrl-C. That is why after-the-answer,
# which presses while the launcher starts the archive tool and the game,
# is run by hand, and why burst presses only once the game's waiting
# program runs, and starts no other.
#
# The Wine prefix is BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [RUNS [SCENARIO...]]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${2:-3}
scenarios=("${@:3}")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(after-the-answer burst while-waiting)
source "$root/tests/windows/game_folder.sh"
use_windows_build "$1"
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
socket="ambershore-ctrl-c-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# Waits up to about 30 seconds for the text $2 in the file $1.
wait_for_text() {
  for _ in $(seq 1 300); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to about 30 seconds for a process in the folder $1 whose command
# line begins with $2: Wine puts a Windows program's own line there once it
# has loaded the program, near the end of its start.
wait_for_program() {
  local proc line
  for _ in $(seq 1 300); do
    for proc in /proc/[0-9]*; do
      [ "$proc/cwd" -ef "$1" ] || continue
      line=$(tr '\0' ' ' < "$proc/cmdline" 2>/dev/null) || continue
      [[ "$line" == "$2"* ]] && return 0
    done
    sleep 0.1
  done
  return 1
}

# One run of the scenario $1 in a fresh game folder; says what went wrong
# and gives 1, or gives 0.
one_run() {
  local game="$work/game-$1-$2" out="$work/out-$1-$2" status
  # A tmux server of its own: one made on the socket of a server just
  # killed has been seen to end at once.
  socket="ambershore-ctrl-c-$$-$1-$2"
  make_game_folder "$build" "$game" || { echo "cannot make $game"; return 1; }
  if [ "$1" = burst ]; then
    # The game waits in cmd.exe, in one pause of a minute of the game
    # stand-in, until a Ctrl-C ends it; a loop would start a program a
    # second.
    echo second-launch > "$game/_standin.game"
    printf '%s\r\n' 'cmd /c "TALVOR.EXE _standin-role pause-60 > nul"' \
      > "$game/_standin.second"
  elif [ "$1" = while-waiting ]; then
    echo leave-programs-lingering > "$game/_standin.game"
  fi
  # In the terminal's foreground, where Wine's console reads the keys.
  tmux -L "$socket" -f /dev/null new-session -d -s run -x 100 -y 30 \
    "sleep 1; cd '$game' && timeout --foreground -k 5 120 wine ambershore.exe > '$out.txt' 2> '$out.err'; echo \$? > '$out.status'"
  if ! wait_for_text "$out.txt" "Choice: "; then
    echo "the menu never came"
    return 1
  fi
  # Wine's console takes the terminal over a moment after the prompt.
  sleep 1
  tmux -L "$socket" send-keys -t run 2 Enter
  if [ "$1" = burst ]; then
    wait_for_text "$out.txt" "TALVOR.EXE: playing" ||
      { echo "the game never played"; return 1; }
    wait_for_program "$game" "TALVOR.EXE _standin-role pause-60" ||
      { echo "the game's pause never ran"; return 1; }
    # Time for Wine to finish setting the pause up after loading it.
    sleep 0.5
    # The last presses may come after the launcher, and its terminal, ended.
    for _ in $(seq 1 20); do
      tmux -L "$socket" send-keys -t run C-c 2>/dev/null
      sleep 0.05
    done
  elif [ "$1" = while-waiting ]; then
    wait_for_text "$out.txt" "Waiting for 2 programs" ||
      { echo "the launcher never said that it waits"; return 1; }
    tmux -L "$socket" send-keys -t run C-c
  else
    sleep 0.1
    tmux -L "$socket" send-keys -t run C-c
  fi
  for _ in $(seq 1 600); do
    [ -s "$out.status" ] && break
    sleep 0.1
  done
  tmux -L "$socket" kill-server 2>/dev/null
  status=$(cat "$out.status" 2>/dev/null || echo none)
  local folder said
  # What the launcher said on standard error, on one line.
  said=$(tr '\r\n' '  ' < "$out.err")
  folder=$(game_folder_is_restored "$game") || {
    echo "status $status; $folder; standard error: $said"
    return 1
  }
  [ "$status" = 0 ] || { echo "status $status; standard error: $said"; return 1; }
  if [ "$1" = while-waiting ]; then
    # Had the launcher gone on waiting, they would have written and said
    # so before it ended.
    if grep -q "the game's" "$game/_standin.log"; then
      echo "a program that the game left running went on: $(grep "the game's" "$game/_standin.log" | tr '\n' ' ')"
      return 1
    fi
  fi
  return 0
}

failures=0
for scenario in "${scenarios[@]}"; do
  bad=0
  for ((run = 1; run <= runs; run++)); do
    if ! why=$(one_run "$scenario" "$run"); then
      echo "FAIL: $scenario, run $run: $why"
      bad=$((bad + 1))
    fi
  done
  echo "Ctrl-C $scenario: $((runs - bad)) of $runs runs ended with status 0 and the folder given back"
  failures=$((failures + bad))
done
[ "$failures" -eq 0 ]
