# Shared by the terminal tests, which source it after setting demo_dir: a
# fresh copy of the demo game folder in $work/game, a tmux server of the
# test's own (socket $socket, session "play"), taken down with the copy when
# the test ends, and the two ways of looking at its screen.

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
socket="ambershore-$(basename "$0" .sh)-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/game" && cp -R "$demo_dir/." "$work/game/"

screen() { tmux -L "$socket" capture-pane -p -t play; }

# Waits until the screen shows TEXT, for at most about 20 seconds.
wait_for() {
  for _ in $(seq 1 200); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the screen never showed: $1"
  echo "--- screen ---"
  screen
  exit 1
}
