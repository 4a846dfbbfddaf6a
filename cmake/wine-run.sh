#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest:
#
#   wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENTS...]
#
# Wine stays quiet but for its own errors, uses the given prefix (created on
# first use, without the Mono and Gecko installers, which would want a
# display) and is bounded by AMBERSHORE_WINE_TIMEOUT seconds (default 300),
# in the foreground, so that a program on a terminal can still read it. The
# program's standard output is in text mode, so each line ends in CR LF; the
# CR is taken off again, so that CMake's test discovery reads the test names
# as they are. With AMBERSHORE_WINE_RAW_OUTPUT=1 the output is passed on as
# it is, for a caller that compares bytes and undoes the text mode itself.
#
# The program's standard error is passed on once it has ended, without the
# messages of Wine's error channel ("err:CHANNEL:..."), which is on for this:
# a Wine that cannot start a program ends at once with a status of its own,
# and only that channel says why. When the program wrote nothing and ended
# with a status other than 0, this script says so on standard error, in its
# place: the status, then what Wine said (those lines and Wine's "wine: ..."
# lines).
set -o pipefail

prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Debian's Wine has no preloader to keep its fixed addresses free: the
# kernel puts the C library's heap anywhere up to 1 GiB above the loader,
# and about one start in 4000 finds it where Wine maps its shared user data
# page (0x7ffe0000); Wine then ends with status 1 before the program runs
# ("failed to map the shared user data: c0000018"). Without address space
# randomisation the heap starts just above the loader, far below that page.
# The setting is inherited: run_windows_tests.sh and test_dist.sh give it
# to all that they start (fixed_wine_layout, cmake/wine-prefix.sh).
layout=()
if ! (( 0x$(cat /proc/self/personality 2> /dev/null || echo 0) & 0x40000 )) &&
   setarch "$(uname -m)" -R true 2> /dev/null; then
  layout=(setarch "$(uname -m)" -R)
fi

errors=$(mktemp) && passed=$(mktemp) && said=$(mktemp) && state=$(mktemp) ||
  exit 125
trap 'rm -f "$errors" "$passed" "$said" "$state"' EXIT
# A test stopped from outside still gets what the program wrote: the
# script waits for Wine, which has the signal too.
trap ':' TERM INT HUP

# The size of the regular file that is this script's standard output, or
# nothing for a pipe or a terminal.
output_size() {
  [ -f "/proc/$$/fd/1" ] && stat -L -c %s "/proc/$$/fd/1"
}

limit=${AMBERSHORE_WINE_TIMEOUT:-300}
run=(timeout --foreground -k 10 "$limit" "${layout[@]}" wine "$@")

# A program that does not end in time is looked at a little before: what
# runs under the prefix then, and where it waits (tell_wine_state).
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
watch() {
  local sleeper
  trap 'kill "$sleeper" 2> /dev/null; exit 0' TERM
  sleep "$((limit > 10 ? limit - 5 : limit / 2))" &
  sleeper=$!
  wait "$sleeper" && tell_wine_state > "$state" 2>&1
}
watch < /dev/null > /dev/null 2>&1 &
watcher=$!
if [ "${AMBERSHORE_WINE_RAW_OUTPUT:-0}" = 1 ]; then
  before=$(output_size)
  "${run[@]}" 2> "$errors"
  status=$?
  wrote=1
  [ -n "$before" ] && [ "$(output_size)" = "$before" ] && wrote=0
else
  # The filter's status tells whether any output came.
  "${run[@]}" 2> "$errors" | perl -pe 's/\r$//; END { $? = $. ? 0 : 3 }'
  statuses=("${PIPESTATUS[@]}")
  status=${statuses[0]}
  wrote=1
  [ "${statuses[1]}" = 3 ] && wrote=0
fi
kill "$watcher" 2> /dev/null
wait "$watcher"

# Lines of Wine's error channel are kept apart; its "wine: ..." lines, which
# it writes whatever WINEDEBUG says, stay among the program's. The status
# tells whether the program wrote any line of its own.
perl -ne 'my $error = /^(?:[0-9a-f]{4}:)*(?:err|fixme|warn|trace):\w*:/;
          my $wine = $error || /^wine: /;
          print STDOUT if $wine;
          print STDERR unless $error;
          $own = 1 unless $wine;
          END { $? = $own ? 0 : 3 }' < "$errors" > "$said" 2> "$passed"
[ $? = 3 ] || wrote=1

silent=0
[ "$wrote" = 0 ] && [ "$status" != 0 ] && silent=1
[ "$silent" = 0 ] && cat "$passed" >&2
# A program ended from outside says nothing itself: its test would show no
# output at all. No program of the suite ends by a signal of its own.
if [ "$status" = 124 ]; then
  echo "wine-run.sh: $1 did not end within $limit seconds; a little before:" >&2
  cat "$state" >&2
elif [ "$status" -gt 128 ]; then
  echo "wine-run.sh: $1 was ended by signal $((status - 128))" >&2
fi
if [ "$silent" = 1 ]; then
  echo "wine-run.sh: $1 wrote nothing and ended with status $status" >&2
  if [ -s "$said" ]; then
    echo "wine-run.sh: Wine said:" >&2
    cat "$said" >&2
  else
    echo "wine-run.sh: Wine said nothing" >&2
  fi
fi
exit "$status"
