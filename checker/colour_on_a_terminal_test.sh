#!/usr/bin/env bash
# The checker on a real terminal (tmux): --color=auto colours the severity
# words there, whatever TERM says or when it is not set at all, but not
# with TERM=dumb, nor with NO_COLOR set and not empty.
#
#   colour_on_a_terminal_test.sh CHECKER CASE_FOLDER
set -u
checker=$1
folder=$2
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
socket="ambershore-check-colour-$$"

# Runs the checker on its own terminal, with the environment changed by the
# words of env in $1, and prints the screen, with the terminal's colour
# attributes as escape sequences.
on_terminal() {
  # A server of its own each time, this subshell's, ended with it: a
  # session made on the socket of a server just killed can meet that
  # server on its way out ("server exited unexpectedly").
  local socket="$socket-$BASHPID"
  trap 'tmux -L "$socket" kill-server 2> /dev/null' EXIT
  tmux -L "$socket" new-session -d -x 200 -y 20 -s check \
    "cd '$folder' && env $1 '$checker'; echo '[done]'; sleep 60"
  for _ in $(seq 1 100); do
    if tmux -L "$socket" capture-pane -p -t check | grep -qF '[done]'; then
      tmux -L "$socket" capture-pane -e -p -t check
      return 0
    fi
    sleep 0.1
  done
  echo "the checker never ended on the terminal" >&2
  exit 1
}

failed=0
# Coloured: a colour attribute right before the word, and none in the rest
# of it.
for environment in "-u NO_COLOR TERM=xterm" "-u NO_COLOR -u TERM" \
                   "NO_COLOR= TERM=xterm-256color"; do
  coloured=$(on_terminal "$environment" | grep -F 'NIGHT.SCR')
  if ! printf '%s' "$coloured" | grep -qE $'^Ambershore.ini:9:6: (\e\[[0-9;]*m)+error'; then
    echo "env $environment: on a terminal the error is not coloured: $coloured"
    failed=1
  fi
  if ! printf '%s' "$coloured" | grep -qE $'error(\e\[[0-9;]*m)+: the con file'; then
    echo "env $environment: the colour does not end after the word: $coloured"
    failed=1
  fi
done
for environment in "NO_COLOR=1 TERM=xterm" "-u NO_COLOR TERM=dumb"; do
  plain=$(on_terminal "$environment" | grep -F 'NIGHT.SCR')
  if [ "$plain" != "Ambershore.ini:9:6: error: the con file 'NIGHT.SCR' does not exist [missing-con]" ]; then
    echo "env $environment: the line is not plain: $plain"
    failed=1
  fi
done
[ $failed = 0 ] && echo "colour on a terminal: passed"
exit $failed
