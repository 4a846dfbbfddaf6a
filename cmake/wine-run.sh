#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest:
#
#   wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENTS...]
#
# Wine stays quiet, uses the given prefix (created on first use, without
# the Mono and Gecko installers, which would want a display) and is bounded
# by AMBERSHORE_WINE_TIMEOUT seconds (default 300), in the foreground, so
# that a program on a terminal can still read it. The program's standard
# output is in text mode, so each line ends in CR LF; the CR is taken off
# again, so that CMake's test discovery reads the test names as they are.
# With AMBERSHORE_WINE_RAW_OUTPUT=1 the output is passed on as it is, for a
# caller that compares bytes and undoes the text mode itself.
set -o pipefail

prefix=$1
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ "${AMBERSHORE_WINE_RAW_OUTPUT:-0}" = 1 ]; then
  exec timeout --foreground -k 10 "${AMBERSHORE_WINE_TIMEOUT:-300}" wine "$@"
fi
timeout --foreground -k 10 "${AMBERSHORE_WINE_TIMEOUT:-300}" wine "$@" | sed 's/\r$//'
status=$?
# A program ended from outside says nothing itself: its test would show no
# output at all. No program of the suite ends by a signal of its own.
if [ "$status" = 124 ]; then
  echo "wine-run.sh: $1 did not end within ${AMBERSHORE_WINE_TIMEOUT:-300} seconds" >&2
elif [ "$status" -gt 128 ]; then
  echo "wine-run.sh: $1 was ended by signal $((status - 128))" >&2
fi
exit "$status"
