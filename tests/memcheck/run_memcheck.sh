#!/usr/bin/env bash
# Runs every whole-program case with the launcher under valgrind's memcheck.
#
#   run_memcheck.sh BUILD_DIR
#
# Builds the launcher and the stand-ins (Debug, no sanitizers) into
# BUILD_DIR and hands run_case.sh a launcher command that starts valgrind.
# Each process writes its own log, outside the game folder, so valgrind's
# words never reach the console output the cases compare. A case fails
# when run_case.sh fails (memcheck's error status 99 is not the expected
# status), and when a log shows an error or a definite leak. Needs cmake,
# g++, GoogleTest and valgrind.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$1"
build="$(cd "$1" && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)

if ! command -v valgrind > /dev/null; then
  echo "valgrind not found (Debian: apt-get install valgrind)" >&2
  exit 2
fi
# run_case.sh splits the launcher command at blanks.
case "$build" in
  *[[:space:]]*)
    echo "BUILD_DIR must not hold blanks: $build" >&2
    exit 2 ;;
esac

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug > "$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target ambershore standin_talvor \
  standin_quillbox standin_list

launcher="$build/launcher/ambershore"
talvor="$build/tests/standin_talvor"
quillbox="$build/tests/standin_quillbox"
list="$build/tests/standin_list"

# The cases are compared here, never recorded from a run under valgrind,
# and run as Linux cases.
unset AMBERSHORE_RECORD AMBERSHORE_WINDOWS

logs="$build/memcheck-logs"
rm -rf "$logs"

# Lines that begin a memcheck error report; a process that was killed, or
# that became another program, leaves a log without a summary, in which
# only these lines would show an error.
error_lines='== (Invalid (read|write|free)|Mismatched free|Conditional jump|Use of uninitialised|Syscall param|Source and destination overlap|Argument .* of function|.* are definitely lost)'

failed=0
passed=0
for case_dir in "$root"/tests/cases/*/; do
  case_dir=${case_dir%/}
  name=$(basename "$case_dir")
  case_logs="$logs/$name"
  mkdir -p "$case_logs"
  command="valgrind --tool=memcheck --error-exitcode=99 --leak-check=full"
  command+=" --errors-for-leak-kinds=definite --log-file=$case_logs/%p.log"
  command+=" $launcher"
  problems=()
  if ! bash "$root/tests/run_case.sh" "$case_dir" "$command" "$talvor" \
       "$quillbox" "$list" > "$case_logs/case.out" 2>&1; then
    problems+=("the case failed under valgrind")
  fi
  summaries=0
  for log in "$case_logs"/*.log; do
    [ -f "$log" ] || continue
    if grep -Eq "$error_lines" "$log"; then
      problems+=("errors in $log")
    fi
    if grep -q "ERROR SUMMARY:" "$log"; then
      summaries=$((summaries + 1))
      if ! grep -q "ERROR SUMMARY: 0 errors" "$log"; then
        problems+=("$(grep -o 'ERROR SUMMARY: .*' "$log") in $log")
      fi
      if grep -Eq "definitely lost: [1-9]" "$log"; then
        problems+=("a definite leak in $log")
      fi
    fi
  done
  # Every case ends at least one run normally, so at least one process must
  # have been watched to its end.
  if [ "$summaries" -eq 0 ]; then
    problems+=("no valgrind summary: the launcher did not run under valgrind")
  fi
  if [ "${#problems[@]}" -eq 0 ]; then
    passed=$((passed + 1))
    echo "memcheck $name: passed"
  else
    failed=$((failed + 1))
    echo "memcheck $name: FAILED"
    printf '  %s\n' "${problems[@]}"
    sed 's/^/  | /' "$case_logs/case.out"
    for log in "$case_logs"/*.log; do
      if [ -f "$log" ]; then sed 's/^/  | /' "$log"; fi
    done
  fi
done

echo "memcheck: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
