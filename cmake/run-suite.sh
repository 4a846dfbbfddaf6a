#!/usr/bin/env bash
# Configures, builds and tests one preset, saying little when all goes well:
#
#   run-suite.sh PRESET JOBS
#
# The configure and build output goes to build/PRESET.log and is shown
# only when the build fails or warns. CTest runs JOBS tests at a time with
# its output on failure; of its per-test lines only those of tests that did
# not pass are shown, their dot padding shortened, so a passing run ends
# with CTest's own summary in a few short lines, and a failing test still
# shows its result line and its full output. The full log of the last run
# is build/PRESET/Testing/Temporary/LastTest.log.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PRESET JOBS" >&2
  exit 2
fi
preset=$1
jobs=$2
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
mkdir -p build
log=build/$preset.log

echo "Building build/$preset (log: $log)..."
{ cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs"; } \
  < /dev/null > "$log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -q 'warning:' "$log"; then
  cat "$log"
fi
if [ "$status" -ne 0 ]; then
  echo "The build of build/$preset failed." >&2
  exit "$status"
fi

echo "Testing build/$preset, $jobs at a time..."
ctest --preset "$preset" -j "$jobs" --output-on-failure < /dev/null |
  awk '
    # The start of each test, and the result line of each that passed.
    /^ +Start +[0-9]+: / { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { gsub(/ \.\.\.+ */, " ... ") }
    { print; fflush() }'
