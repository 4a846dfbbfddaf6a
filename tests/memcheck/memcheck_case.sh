#!/usr/bin/env bash
# Runs one whole-program case with the launcher under valgrind's memcheck
# (the memcheck build registers one for each case, label memcheck):
#
#   memcheck_case.sh VALGRIND LOGS_DIR CASE_DIR TALVOR QUILLBOX LIST LAUNCHER
#
# Each process writes its own log in LOGS_DIR/CASE, outside the game
# folder, so valgrind's words never reach the console output the case
# compares. The case fails when run_case.sh fails (memcheck's error status
# 99 is not the expected status), and when a log shows an error or a
# definite leak. A case whose case.conf says "memcheck: skip WHY" ends with
# status 77.
set -u

if [ $# -ne 7 ]; then
  echo "usage: $0 VALGRIND LOGS_DIR CASE_DIR TALVOR QUILLBOX LIST LAUNCHER" >&2
  exit 2
fi
valgrind=$1
case_dir=${3%/}
name=$(basename "$case_dir")
logs="$2/$name"
tests_dir=$(cd "$(dirname "$0")/.." && pwd)

# The case is compared here, never recorded from a run under valgrind.
unset AMBERSHORE_RECORD

# "memcheck: skip WHY" in case.conf: a case that valgrind itself changes.
skip=$(sed -n 's/^memcheck:[[:space:]]*skip[[:space:]]*//p' "$case_dir/case.conf" 2>/dev/null | head -n 1)
if [ -n "$skip" ]; then
  echo "memcheck $name: skipped: $skip"
  exit 77
fi

rm -rf "$logs"
mkdir -p "$logs" || { echo "FAIL: cannot make $logs"; exit 1; }
# valgrind writes its logs into a fresh folder open to every user, as a case
# may run the launcher as nobody, who may not reach the build folder; they
# are moved to LOGS_DIR afterwards.
scratch=$(mktemp -d) && chmod 0777 "$scratch" ||
  { echo "FAIL: cannot make a folder for valgrind's logs"; exit 1; }
trap 'rm -rf "$scratch"' EXIT

# Lines that begin a memcheck error report; a process that was killed, or
# that became another program, leaves a log without a summary, in which
# only these lines would show an error.
error_lines='== (Invalid (read|write|free)|Mismatched free|Conditional jump|Use of uninitialised|Syscall param|Source and destination overlap|Argument .* of function|.* are definitely lost)'

problems=()
bash "$tests_dir/run_case.sh" "$case_dir" "$4" "$5" "$6" \
  "$valgrind" --tool=memcheck --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite "--log-file=$scratch/%p.log" "$7" \
  > "$logs/case.out" 2>&1
status=$?
# A case that this machine cannot make is skipped here too.
if [ "$status" = 77 ]; then
  echo "memcheck $name: $(tail -n 1 "$logs/case.out")"
  exit 77
fi
if [ "$status" != 0 ]; then
  problems+=("the case failed under valgrind")
fi
for log in "$scratch"/*.log; do
  [ -f "$log" ] && mv "$log" "$logs/"
done
summaries=0
for log in "$logs"/*.log; do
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
  echo "memcheck $name: passed"
  exit 0
fi
echo "memcheck $name: FAILED"
printf '  %s\n' "${problems[@]}"
sed 's/^/  | /' "$logs/case.out"
for log in "$logs"/*.log; do
  if [ -f "$log" ]; then sed 's/^/  | /' "$log"; fi
done
exit 1
