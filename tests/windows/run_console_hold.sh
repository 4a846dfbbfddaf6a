#!/usr/bin/env bash
# The console held open after an error, under Wine, in a terminal (the only
# place where Wine gives a program a console):
#
#   run_console_hold.sh BUILD_DIR
#
# A first launch plays in the game folder and keeps its lock; a second one
# is then refused there (status 1). Started as a double-click starts it,
# alone on its console, the refused launcher says that it waits for Enter,
# and it does; started from cmd.exe, which shares the console, it ends at
# once. A launch that plays, alone on its console, ends without the line.
# The Wine prefix is BUILD_DIR/wineprefix, prepared by
# run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
console_game_test "$@"

# The first launch's game waits, in cmd.exe, until the test lets it end.
echo second-launch > "$game/_standin.game"
printf '%s\r\n' 'cmd /c "for /l %i in (1,1,600) do @if not exist _standin.release TALVOR.EXE _standin-role pause-1 > nul"' \
  > "$game/_standin.second"
printf '2\n' > "$work/first.input"
(cd "$game" && run_within 120 wine ambershore.exe < "$work/first.input" \
  > "$work/first.out" 2> "$work/first.err"; echo $? > "$work/first.status") &
first=$!
# However this ends, the first launch is let go and waited for.
trap 'touch "$game/_standin.release"; wait "$first"; cleanup' EXIT
for _ in $(seq 1 300); do
  grep -q "TALVOR.EXE: playing" "$work/first.out" 2>/dev/null && break
  sleep 0.1
done
grep -q "TALVOR.EXE: playing" "$work/first.out" ||
  { echo "FAIL: the first launch never played"; cat "$work/first.out"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the refused launch in a terminal as COMMAND (in the game folder);
# its status goes to $work/STATUS_FILE.
refusal="ERROR: Another launch is running in this folder."
refused_launch() {  # refused_launch STATUS_FILE COMMAND
  # A try whose server is gone before the refusal is made again, without
  # the status that it may have left; the refused launcher changes nothing,
  # so running it again is harmless.
  console_session "$1" 100 30 200 "the refusal" \
    "rm -f '$work/$1'; sleep 1; cd '$game' && $2; echo \$? > '$work/$1'; sleep 600" \
    -qF "$refusal"
  # Said before the menu, which never comes.
  wait_for "$refusal"
}

# Waits up to about 20 seconds for the file $1; gives its content.
status_of() {
  for _ in $(seq 1 200); do
    [ -f "$1" ] && { cat "$1"; return; }
    sleep 0.1
  done
  echo none
}

# Alone on its console: the line, then the wait.
refused_launch alone.status "wine ambershore.exe"
wait_for "Press Enter to close this window."
sleep 2
[ -f "$work/alone.status" ] && fail "the launcher alone on its console did not wait for Enter"
tmux -L "$socket" send-keys -t play Enter
status=$(status_of "$work/alone.status")
[ "$status" = 1 ] || fail "the launcher alone on its console ended with $status after Enter, expected 1"

# From cmd.exe: no line, no wait.
tmux -L "$socket" kill-server
refused_launch prompt.status "wine cmd.exe /c ambershore.exe"
status=$(status_of "$work/prompt.status")
[ "$status" = 1 ] || fail "the launcher started from cmd.exe ended with $status, expected 1 without waiting"
screen | grep -qF "Press Enter" && fail "the launcher started from cmd.exe asked for Enter"

touch "$game/_standin.release"
status=$(status_of "$work/first.status")
[ "$status" = 0 ] || fail "the first launch ended with $status, expected 0"
output_is "the first launch's standard output" "$work/first.out" \
  "1) Frozen Harbour" "2) Night Shift" "3) Next" "Choice: TALVOR.EXE: playing" ||
  fail "the first launch wrote other than its menu and its game"
output_is "the first launch's standard error" "$work/first.err" ||
  fail "the first launch wrote on standard error"

# A launch that succeeds, alone on its console: no line, no wait; its
# game now ends at once.
tmux -L "$socket" kill-server
console_session played 100 30 200 "the menu" \
  "sleep 1; cd '$game' && wine ambershore.exe; echo \$? > '$work/played.status'; sleep 600" \
  -qF "Choice:"
wait_for "Choice:"
# Wine's console takes the terminal over a moment after the prompt.
sleep 1
tmux -L "$socket" send-keys -t play 2 Enter
status=$(status_of "$work/played.status")
[ "$status" = 0 ] || fail "the launch that played alone on its console ended with $status, expected 0 without waiting"
screen | grep -qF "Press Enter" && fail "the launch that played alone on its console asked for Enter"

if [ "$failures" -gt 0 ]; then
  echo "--- screen ---"
  screen
  exit 1
fi
echo "console hold: passed"
