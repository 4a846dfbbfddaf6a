#!/usr/bin/env bash
# What cmake/wine-run.sh passes on of a program under Wine, and what it
# tells of a program that wrote nothing: the status, and Wine's own
# messages, kept apart from the program's standard error; and what it, and
# run_within of cmake/wine-prefix.sh, tell of a program that does not end
# in time. The programs are Wine's own cmd.exe, one that is not there,
# which Wine cannot start, and the game stand-in, whose pause is the
# program that does not end in time.
#
#   wine_run_test.sh WINE_RUN WINEPREFIX STANDIN_TALVOR
#
# Ends with status 0 when every case passed.
set -u

if [ $# -ne 3 ]; then
  echo "usage: $0 WINE_RUN WINEPREFIX STANDIN_TALVOR" >&2
  exit 2
fi
wine_run=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
prefix=$(cd "$2" && pwd) || exit 1
talvor=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
# check NAME STATUS STDOUT STDERR: the last run against what was expected
# (printf formats, so that a CR shows as \r).
check() {
  local name=$1
  printf "$3" > expected_stdout
  printf "$4" > expected_stderr
  if [ "$status" != "$2" ]; then
    echo "FAIL: $name: status $status, expected $2"
    failures=$((failures + 1))
  fi
  for stream in stdout stderr; do
    if ! cmp -s "expected_$stream" "$stream"; then
      echo "FAIL: $name: $stream differs (expected, then actual):"
      diff -u "expected_$stream" "$stream"
      failures=$((failures + 1))
    fi
  done
}

# run [RAW] ARGUMENTS...: one run of the emulator, standard output in the
# file stdout (appended to in raw mode, as the whole-program cases do).
run() {
  local raw=0
  [ "$1" = raw ] && { raw=1; shift; }
  : > stdout
  AMBERSHORE_WINE_RAW_OUTPUT=$raw "$wine_run" "$prefix" "$@" \
    < /dev/null >> stdout 2> stderr
  status=$?
}

run cmd.exe /c 'echo out& echo err 1>&2& exit 2'
check "output and error, status 2" 2 'out\n' 'err \r\n'

run cmd.exe /c exit 3
check "nothing written, status 3" 3 '' \
  'wine-run.sh: cmd.exe wrote nothing and ended with status 3\nwine-run.sh: Wine said nothing\n'

run raw cmd.exe /c exit 3
check "raw: nothing written, status 3" 3 '' \
  'wine-run.sh: cmd.exe wrote nothing and ended with status 3\nwine-run.sh: Wine said nothing\n'

run raw cmd.exe /c 'echo out& exit 3'
check "raw: output kept as written, status 3" 3 'out\r\n' ''

run cmd.exe /c exit 0
check "nothing written, status 0" 0 '' ''

# Lines in the form of Wine's messages are Wine's, wherever they come from;
# those of its error channel are told only for a program that wrote nothing.
run cmd.exe /c 'echo own 1>&2& echo err:virtual:f failed 1>&2& echo wine: gone 1>&2& exit 4'
check "Wine's errors left out beside the program's own" 4 '' \
  'own \r\nwine: gone \r\n'

run cmd.exe /c 'echo err:virtual:f failed 1>&2& echo wine: gone 1>&2& exit 4'
check "Wine's messages of a program that wrote nothing" 4 '' \
  'wine-run.sh: cmd.exe wrote nothing and ended with status 4\nwine-run.sh: Wine said:\nerr:virtual:f failed \r\nwine: gone \r\n'

run cmd.exe /c 'echo err:virtual:f failed 1>&2'
check "Wine's errors of a program that succeeded" 0 '' ''

run "$work/absent.exe"
check "a program that Wine cannot start" 53 '' \
  "wine-run.sh: $work/absent.exe wrote nothing and ended with status 53\\nwine-run.sh: Wine said:\\nwine: failed to open \"$work/absent.exe\": c0000135\\n"

# A program that does not end in time is told with what ran under the
# prefix a little before: its own process, and the programs that Wine's
# server knew of. The rest of that picture changes from run to run.
told_hang() {  # NAME FIRST_LINE
  local name=$1 line
  if [ "$status" != 124 ]; then
    echo "FAIL: $name: status $status, expected 124"
    failures=$((failures + 1))
  fi
  for line in "$2" "processes under $prefix at " "Windows programs that Wine's server knows of:" \
              "Where their threads are (winedbg's bt all):"; do
    if ! grep -qF "$line" stderr; then
      echo "FAIL: $name: no line \"$line\" in standard error:"
      cat stderr
      failures=$((failures + 1))
    fi
  done
  # The stand-in as a process of the prefix and as a program of the
  # server; and the frames of the threads of the server's programs.
  for line in "_standin-role pause-30" "'standin_talvor.exe'" "in kernelbase"; do
    if ! grep -qF "$line" stderr; then
      echo "FAIL: $name: the stand-in is not among what ran (no \"$line\"):"
      cat stderr
      failures=$((failures + 1))
    fi
  done
}

AMBERSHORE_WINE_TIMEOUT=10 run "$talvor" _standin-role pause-30
told_hang "a program that does not end in time" \
  "wine-run.sh: $talvor did not end within 10 seconds; a little before:"

# The same, for the scripts that start Wine themselves.
source "$(dirname "$wine_run")/wine-prefix.sh"
(export WINEPREFIX=$prefix WINEDEBUG=-all
 run_within 10 wine "$talvor" _standin-role pause-30) \
  < /dev/null > stdout 2> stderr
status=$?
told_hang "run_within: a command that does not end in time" \
  "wine $talvor _standin-role pause-30 did not end within 10 seconds; a little before:"

if [ "$failures" -gt 0 ]; then
  echo "wine-run.sh: $failures failure(s)"
  exit 1
fi
echo "wine-run.sh: passed"
