#!/usr/bin/env bash
# Tests run_in_session.pl, which runs each program of a whole-program case:
# its statuses, and that nothing the program started outlives it, whether
# it ends, runs out of time, or ignores SIGTERM.
#
#   run_in_session_test.sh
set -u
runner="$(cd "$(dirname "$0")/.." && pwd)/run_in_session.pl"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# True while process $1 runs (a zombie has ended).
running() {
  local state
  state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\) .*/\1/p' "/proc/$1/stat" 2> /dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# status_is NAME WANTED_STATUS COMMAND...: the runner's status for COMMAND.
status_is() {
  local name=$1 want=$2 status
  shift 2
  perl "$runner" 10 "$@" < /dev/null > "$work/out" 2>&1
  status=$?
  [ "$status" = "$want" ] || { fail "$name: status $status, expected $want"; cat "$work/out"; }
}

# nothing_left NAME SECONDS WANTED_STATUS COMMAND...: COMMAND writes the pid
# of a process that it leaves behind to $LEFT; that process must be gone
# when the runner returns, and the runner says nothing of its own.
nothing_left() {
  local name=$1 seconds=$2 want=$3 status left
  shift 3
  rm -f "$LEFT"
  perl "$runner" "$seconds" "$@" < /dev/null > "$work/out" 2>&1
  status=$?
  [ "$status" = "$want" ] || fail "$name: status $status, expected $want"
  if [ ! -s "$LEFT" ]; then
    fail "$name: the command never started its process"
    return
  fi
  left=$(cat "$LEFT")
  if running "$left"; then
    fail "$name: process $left outlived the command"
    kill -KILL "$left" 2> /dev/null
  fi
  if [ -s "$work/out" ]; then
    fail "$name: the runner wrote:"
    cat "$work/out"
  fi
}

export LEFT="$work/left"
# SIGKILL follows SIGTERM after a second here, not after five.
export AMBERSHORE_SESSION_GRACE=1
status_is "the command's status" 3 bash -c 'exit 3'
status_is "a missing program" 127 "$work/no such program"
# A Ctrl-C to the command's own process group ends the command, with a
# signal's status, and never reaches this script.
status_is "a Ctrl-C inside the session" 130 bash -c 'kill -INT 0; sleep 5'
nothing_left "a background child after a normal end" 10 0 \
  bash -c 'sleep 300 & echo $! > "$LEFT"; exit 0'
nothing_left "a child in a process group of its own" 10 0 \
  bash -c 'perl -e "setpgrp; sleep 300" & echo $! > "$LEFT"; sleep 0.2'
nothing_left "a hanging command and its child, once the time is up" 1 124 \
  bash -c 'sleep 300 & echo $! > "$LEFT"; sleep 300'
nothing_left "a command that ignores SIGTERM, once the time is up" 1 124 \
  perl -e '$SIG{TERM} = "IGNORE"; open(my $f, ">", $ENV{LEFT}); print $f "$$\n"; close $f; sleep 300'

if [ "$failures" -gt 0 ]; then
  echo "run_in_session: $failures failure(s)"
  exit 1
fi
echo "run_in_session: passed"
