#!/usr/bin/env bash
# The checker on a real terminal (tmux): a UTF-8 catalogue's letters are
# shown as letters where the terminal's locale is UTF-8, and as \xHH
# escapes where it is not, so that the terminal never gets bytes it would
# show otherwise.
#
#   letters_terminal_test.sh CHECKER CASE_FOLDER
set -u
checker=$1
folder=$2
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 1; }
socket="ambershore-check-letters-$$"

# Runs the checker on its own terminal, with the environment changed by the
# words of env in $1, and prints the screen. The terminal itself shows
# UTF-8, whatever the checker is told.
on_terminal() {
  local socket="$socket-$BASHPID"
  trap 'tmux -L "$socket" kill-server 2> /dev/null' EXIT
  LC_ALL=C.UTF-8 tmux -u -L "$socket" new-session -d -x 200 -y 20 -s check \
    "cd '$folder' && env $1 '$checker' --color=never; echo '[done]'; sleep 60"
  for _ in $(seq 1 100); do
    if LC_ALL=C.UTF-8 tmux -u -L "$socket" capture-pane -p -t check |
        grep -qF '[done]'; then
      LC_ALL=C.UTF-8 tmux -u -L "$socket" capture-pane -p -t check
      return 0
    fi
    sleep 0.1
  done
  echo "the checker never ended on the terminal" >&2
  exit 1
}

failed=0
expect() {  # expect ENVIRONMENT LINE: the screen holds LINE
  local screen
  screen=$(on_terminal "$1")
  if ! grep -qxF -e "$2" <<< "$screen"; then
    echo "env $1: no line '$2' on the screen:"
    echo "$screen"
    failed=1
  fi
}
expect "-u LANG -u LC_CTYPE LC_ALL=C.UTF-8" \
  "Ambershore.ini:9:8: error: the archive 'MODS/CAFÉ.ARC' does not exist [missing-archive]"
expect "-u LC_ALL -u LC_CTYPE LANG=C.UTF-8" \
  "Ambershore.ini:9:8: error: the archive 'MODS/CAFÉ.ARC' does not exist [missing-archive]"
expect "-u LANG -u LC_CTYPE LC_ALL=C" \
  "Ambershore.ini:9:8: error: the archive 'MODS/CAF\\xC3\\x89.ARC' does not exist [missing-archive]"
expect "-u LANG -u LC_CTYPE -u LC_ALL" \
  "Ambershore.ini:9:8: error: the archive 'MODS/CAF\\xC3\\x89.ARC' does not exist [missing-archive]"
# A locale that is not there says nothing of the terminal: escapes.
expect "-u LANG -u LC_CTYPE LC_ALL=xx_YY.UTF-8" \
  "Ambershore.ini:9:8: error: the archive 'MODS/CAF\\xC3\\x89.ARC' does not exist [missing-archive]"
[ $failed = 0 ] && echo "letters on a terminal: passed"
exit $failed
