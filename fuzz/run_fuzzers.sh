#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the fuzz preset), and
# runs each for FUZZ_SECONDS seconds (60 by default), one after another.
#
#   run_fuzzers.sh [BUILD_DIR]      (default: build/fuzz)
#
# The seed corpora are made afresh in BUILD_DIR/seeds on each run, from the
# reader fixtures, the whole-program cases and the hand seeds in fuzz/seeds;
# what a target discovers is kept in BUILD_DIR/corpus for the next run. An
# input that breaks a target is saved in BUILD_DIR/artifacts, and the run
# fails. Needs cmake, clang++ and libFuzzer (Debian: clang
# libclang-rt-14-dev); FUZZ_CXX names another clang++.
set -euo pipefail

if [ $# -gt 1 ]; then
  echo "usage: $0 [BUILD_DIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "${1:-$root/build/fuzz}"
build="$(cd "${1:-$root/build/fuzz}" && pwd)"
seconds=${FUZZ_SECONDS:-60}
cxx=${FUZZ_CXX:-clang++}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if ! command -v "$cxx" > /dev/null; then
  echo "$cxx not found (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi

# A folder configured before the fuzz targets joined the main project has
# another source folder in its cache; the corpus in it is kept.
if [ -f "$build/CMakeCache.txt" ] &&
   ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
(cd "$root" && cmake --preset fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx") \
  > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"

# Stack traces with file and line, also where only the versioned LLVM tools
# are installed.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && ! command -v llvm-symbolizer > /dev/null; then
  for symbolizer in /usr/lib/llvm-*/bin/llvm-symbolizer; do
    if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH=$symbolizer; fi
  done
fi

# Seeds ------------------------------------------------------------------
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{line_grammar,config_file,selection_menu}

config_files=("$root"/config/testdata/*.ini "$root"/tests/game_base/Ambershore.ini
              "$root"/tests/cases/*/Ambershore.ini)
for file in "${config_files[@]}"; do
  [ -f "$file" ] || continue
  # The folder's name tells the cases' files apart.
  name="$(basename "$(dirname "$file")")_$(basename "$file")"
  cp "$file" "$seeds/config_file/$name"
  # Each line alone for the line grammar, without its line feed; split
  # keeps every byte, NUL included.
  split -l 1 -a 4 -d "$file" "$seeds/line_grammar/$name."
done
for line in "$seeds"/line_grammar/*; do
  if [ "$(tail -c 1 "$line" | od -An -c | tr -d ' ')" = '\n' ]; then
    truncate -s -1 "$line"
  fi
done
for file in "$root"/tests/cases/*/input*; do
  [ -f "$file" ] || continue
  cp "$file" "$seeds/selection_menu/$(basename "$(dirname "$file")")_$(basename "$file")"
done
for kind in line_grammar config_file selection_menu; do
  cp "$root/fuzz/seeds/$kind"/* "$seeds/$kind/"
done

# Runs -------------------------------------------------------------------
# The readers' scratch files go to memory where it can be had: a file is
# written for every input.
scratch="$build/scratch"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm/ambershore-fuzz.$$
mkdir -p "$scratch" "$build/artifacts" "$build/logs"
trap 'rm -rf "$scratch"' EXIT

# target  seed folder  longest input  dictionary
targets=(
  "line_grammar    line_grammar    1024 config.dict"
  "line_reader     config_file     4096 config.dict"
  "section_reader  config_file     4096 config.dict"
  "catalogue_reader config_file    4096 config.dict"
  "selection_menu  selection_menu  1024 -"
)

failed=0
summary=()
for entry in "${targets[@]}"; do
  read -r target seed_kind max_len dict <<< "$entry"
  corpus="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10
           -rss_limit_mb=2048 -max_len="$max_len"
           -artifact_prefix="$build/artifacts/$target-")
  if [ "$dict" != "-" ]; then options+=(-dict="$root/fuzz/$dict"); fi
  # Marks the start, so that only this run's findings are listed.
  touch "$build/artifacts/.started"
  echo "fuzzing $target for $seconds s (log: $log)"
  status=0
  TMPDIR="$scratch" "$build/${target}_fuzzer" "${options[@]}" \
    "$corpus" "$seeds/$seed_kind" > "$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -n 1)
  inputs=$(find "$corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    summary+=("$target: ${runs:-?} executions, ${added:-?} new inputs, corpus of $inputs, nothing found")
  else
    failed=1
    summary+=("$target: FAILED (status $status) after ${runs:-?} executions")
    echo "---- $target failed; the end of its log:"
    tail -n 40 "$log"
    find "$build/artifacts" -name "$target-*" -newer "$build/artifacts/.started" |
      while read -r artifact; do
        echo "input saved: $artifact (rerun: $build/${target}_fuzzer $artifact)"
      done
  fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
