#!/usr/bin/env bash
# Rebuilds the checker and records one golden case's expected files from a
# run of it (run_golden_case.cmake -DRECORD=1), so that nobody records with
# a stale checker. Read the new files through before committing them.
#
#   record_golden_case.sh NAME            the Linux build (build/default)
#   record_golden_case.sh --windows NAME  the Windows build under Wine
#                                         (build/windows): its .windows files
#
# `make record CASE=NAME [WINDOWS=1]` runs this.
set -euo pipefail

windows=
if [ "${1:-}" = --windows ]; then
  windows=1
  shift
fi
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 [--windows] NAME  (a folder of checker/testdata/)" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
case_dir=$root/checker/testdata/$1
if [ ! -d "$case_dir" ]; then
  echo "no golden case $1: $case_dir is no folder" >&2
  exit 2
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$root"

if [ -z "$windows" ]; then
  build=$root/build/default
  log=$root/build/record.log
  mkdir -p build
  { cmake --preset default && cmake --build --preset default -j "$jobs" \
      --target ambershore-check; } < /dev/null > "$log" 2>&1 ||
    { cat "$log"; exit 1; }
  cmake -DCASE="$case_dir" -DPROGRAM="$build/checker/ambershore-check" \
    -DROOT="$root" -DWORK="$build/checker/golden/$1" -DRECORD=1 \
    -P "$root/checker/run_golden_case.cmake"
else
  build=$root/build/windows
  log=$root/build/record-windows.log
  mkdir -p "$build"
  { cmake --preset windows -B "$build" &&
      cmake --build "$build" -j "$jobs" --target ambershore-check; } \
    < /dev/null > "$log" 2>&1 || { cat "$log"; exit 1; }
  source "$root/cmake/wine-prefix.sh"
  use_wine_prefix "$build/wineprefix"
  trap stop_wine EXIT
  prepare_wine_prefix "$build/wineboot.log"
  # Wine's services started first, so that none of them holds the run's
  # output open.
  timeout -k 10 300 wine cmd.exe /c exit < /dev/null > /dev/null 2>&1
  cmake -DCASE="$case_dir" -DPROGRAM="$build/checker/ambershore-check.exe" \
    "-DEMULATOR=$root/cmake/wine-run.sh|$build/wineprefix" \
    -DROOT="$root" -DWINDOWS=1 -DRECORD=1 \
    -P "$root/checker/run_golden_case.cmake" < /dev/null
fi
echo "recorded $1; read its expected files through before committing:"
git -C "$root" status --short -- "checker/testdata/$1"
