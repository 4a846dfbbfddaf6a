#!/usr/bin/env bash
# Time to the menu and peak memory of the launcher on large generated
# catalogues, beside `wc -l` on the same files (one pass over the file, the
# floor); the settings section of many keys against as many comment lines;
# the write calls of the menu; the readers in-process; a launch refused while
# another plays; the time from the menu's answer to the first program's
# start, with 0, 300 and 3,000 idle processes more; and last the targets,
# each figure beside its yardstick. Ends with status 1 when a target is
# missed.
#   bash bench/run_bench.sh BUILD_DIR
# RUNS (default 5) sets the number of measured runs, whose median is shown;
# READERS_BENCH=0 leaves out the in-process benchmarks. Built with the bench
# preset.
set -euo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
BUILD=$(cd "$1" && pwd)
RUNS=${RUNS:-5}
DATA=$BUILD/bench-data

# Build output is shown only when the build fails.
build_log=$BUILD/bench-build.log
if ! { (cd "$ROOT" && cmake --preset bench -B "$BUILD") &&
       cmake --build "$BUILD" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; } \
     >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
LAUNCHER=$BUILD/launcher/ambershore
TOOLS=$BUILD/bench
mkdir -p "$DATA"
# A catalogue without modifications makes the launcher say so on standard
# error; the settings files and the huge block below have none, so that
# line goes here.
: >"$DATA/launcher.stderr"

# measure DIR null|tty PROGRAM...: "SECONDS MAXRSS_KIB WRITES", medians.
measure() { "$TOOLS/measure" "$RUNS" "$@"; }

# median FILE [COLUMN]: the median of a column (the first by default) of
# the numbers in FILE, one sample a line.
median() {
  awk -v c="${2:-1}" '{ print $c }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Checks that the launcher got to the prompt of a menu of $2 entries and
# printed nothing else: no error line, the "Next" line numbered $2 + 1.
check_menu() {
  local dir=$1 count=$2 out=$DATA/menu.out expected=$DATA/menu.tail
  (cd "$dir" && "$LAUNCHER" </dev/null >"$out" 2>>"$DATA/launcher.stderr")
  printf '%d) Next\nChoice: \n' $((count + 1)) >"$expected"
  if ! tail -c "$(wc -c <"$expected")" "$out" | cmp -s - "$expected" ||
     grep -q '^ERROR' "$out" ||
     [[ $(wc -l <"$out") -ne $((count + 2)) ]]; then
    echo "the launcher did not show the menu of $count modifications" >&2
    exit 1
  fi
  rm -f "$out" "$expected"
}

SIZES=(1000 10000 100000 1000000)
declare -A seconds memory wc_seconds bytes lines
for n in "${SIZES[@]}"; do
  dir=$DATA/mods-$n
  mkdir -p "$dir"
  "$TOOLS/generate_ini" modifications "$n" "$dir/Ambershore.ini"
  check_menu "$dir" "$n"
  bytes[$n]=$(wc -c <"$dir/Ambershore.ini")
  lines[$n]=$(wc -l <"$dir/Ambershore.ini")
  : >"$DATA/launcher-$n.samples"
  : >"$DATA/wc-$n.samples"
done
: >"$DATA/empty.samples"
# Each round runs the launcher on every size, each run followed by that of
# its yardstick, wc -l on the same file, so that a figure and its yardstick
# see the same load of the machine, and so do the sizes compared with each
# other.
for ((i = 0; i < RUNS; i++)); do
  for n in "${SIZES[@]}"; do
    dir=$DATA/mods-$n
    "$TOOLS/measure" 1 "$dir" null "$LAUNCHER" >>"$DATA/launcher-$n.samples"
    "$TOOLS/measure" 1 "$dir" null wc -l Ambershore.ini >>"$DATA/wc-$n.samples"
  done
done
# The smallest catalogue against the empty iostream program: runs of a few
# milliseconds, which the load of the machine moves most, so ten times as
# many rounds.
small_dir=$DATA/mods-${SIZES[0]}
: >"$DATA/small.samples"
for ((i = 0; i < RUNS * 10; i++)); do
  "$TOOLS/measure" 1 "$small_dir" null "$LAUNCHER" >>"$DATA/small.samples"
  "$TOOLS/measure" 1 "$small_dir" null "$TOOLS/empty_program" >>"$DATA/empty.samples"
done
for n in "${SIZES[@]}"; do
  seconds[$n]=$(median "$DATA/launcher-$n.samples" 1)
  memory[$n]=$(median "$DATA/launcher-$n.samples" 2)
  wc_seconds[$n]=$(median "$DATA/wc-$n.samples" 1)
done
empty_seconds=$(median "$DATA/empty.samples" 1)
small_seconds=$(median "$DATA/small.samples" 1)

# paired_ratio A B [SCALE]: the median, over the rounds, of the first column
# of A divided by that of B in the same round, times SCALE (1 by default).
paired_ratio() {
  paste -d ' ' "$1" "$2" |
    awk -v s="${3:-1}" -v c="$(awk '{ print NF; exit }' "$1")" \
      '{ print $1 / $(c + 1) * s }' |
    sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo
echo "Time to the prompt (launcher, stdin /dev/null, stdout /dev/null) and peak"
echo "memory; median of $RUNS runs, each after a warm-up run, alternating with wc -l."
echo
printf '%13s %10s %10s %10s %12s %7s %9s %10s %7s\n' \
  modifications "file MiB" lines "wc -l ms" "launcher ms" "x wc" "ns/mod" \
  "peak MiB" "x file"
for n in "${SIZES[@]}"; do
  awk -v n="$n" -v b="${bytes[$n]}" -v l="${lines[$n]}" \
      -v t="${seconds[$n]}" -v w="${wc_seconds[$n]}" -v m="${memory[$n]}" \
      'BEGIN { printf "%13d %10.1f %10d %10.2f %12.2f %7.1f %9.0f %10.1f %7.2f\n",
               n, b / 1048576, l, w * 1000, t * 1000, t / w, t / n * 1e9,
               m / 1024, m * 1024 / b }'
done

# The settings section: 200,000 distinct keys against 200,000 comment lines
# of the same lengths, through one readSection call in a fresh process (as
# the launcher makes it), and through the launcher, which also reads the
# whole file for the catalogue that it lacks. The variant with
# allowDuplicates shows the share of the duplicate rule.
KEYS=200000
settings_ini=$DATA/settings/Ambershore.ini
comments_ini=$DATA/comments/Ambershore.ini
mkdir -p "$DATA/settings" "$DATA/comments"
"$TOOLS/generate_ini" settings "$KEYS" "$settings_ini"
"$TOOLS/generate_ini" comments "$KEYS" "$comments_ini"
check_menu "$DATA/settings" 0
check_menu "$DATA/comments" 0
: >"$DATA/keys.times"
: >"$DATA/all.times"
: >"$DATA/comments.times"
: >"$DATA/keys-launcher.samples"
: >"$DATA/comments-launcher.samples"
for ((i = 0; i < RUNS; i++)); do
  "$TOOLS/section_timing" "$settings_ini" >>"$DATA/keys.times"
  "$TOOLS/section_timing" "$settings_ini" all >>"$DATA/all.times"
  "$TOOLS/section_timing" "$comments_ini" >>"$DATA/comments.times"
  for kind in keys comments; do
    folder=$([[ $kind == keys ]] && echo settings || echo comments)
    "$TOOLS/measure" 1 "$DATA/$folder" null "$LAUNCHER" \
      >>"$DATA/$kind-launcher.samples" 2>>"$DATA/launcher.stderr" ||
      { cat "$DATA/launcher.stderr" >&2; exit 1; }
  done
done
for kind in keys all comments; do
  if [[ $(awk '{ print $2 }' "$DATA/$kind.times" | sort -u) != \
        $([[ $kind == comments ]] && echo 1 || echo $((KEYS + 1))) ]]; then
    echo "readSection gave the wrong number of pairs ($kind)" >&2
    exit 1
  fi
done
keys_in=$(median "$DATA/keys.times")
all_in=$(median "$DATA/all.times")
comments_in=$(median "$DATA/comments.times")
keys_run=$(median "$DATA/keys-launcher.samples" 1)
keys_mem=$(median "$DATA/keys-launcher.samples" 2)
comments_run=$(median "$DATA/comments-launcher.samples" 1)
comments_mem=$(median "$DATA/comments-launcher.samples" 2)

echo
echo "Settings section of $KEYS lines, $(( $(wc -c <"$settings_ini") / 1000 )) kB either way; median of $RUNS"
echo
printf '%-40s %10s %9s %11s\n' "" ms "ns/line" "x comments"
row() {
  awk -v name="$1" -v t="$2" -v c="$3" -v n="$KEYS" \
    'BEGIN { printf "%-40s %10.2f %9.0f %11.1f\n", name, t * 1000, t / n * 1e9, t / c }'
}
row "readSection, comment lines" "$comments_in" "$comments_in"
row "readSection, distinct keys" "$keys_in" "$comments_in"
row "readSection, keys, allowDuplicates" "$all_in" "$comments_in"
row "launcher, comment lines" "$comments_run" "$comments_run"
row "launcher, distinct keys" "$keys_run" "$comments_run"
awk -v k="$keys_mem" -v c="$comments_mem" \
    'BEGIN { printf "launcher peak memory: keys %.1f MiB, comments %.1f MiB\n", k / 1024, c / 1024 }'

# The menu's write calls: on /dev/null the standard output is fully
# buffered, on a terminal line-buffered, where a line end would flush it.
FLUSH_N=10000
read -r _ _ writes_null < <(measure "$DATA/mods-$FLUSH_N" null "$LAUNCHER")
read -r _ _ writes_tty < <(measure "$DATA/mods-$FLUSH_N" tty "$LAUNCHER")
echo
echo "Menu of $FLUSH_N modifications ($((FLUSH_N + 1)) menu lines): write calls"
echo "  to /dev/null: $writes_null   to a terminal: $writes_tty"

# One block of 10,000,000 "a:b" lines (40 MB) that the block's end rejects:
# the catalogue reader keeps only the pairs a modification is made of, so
# its peak memory is that of a small file (the 1,000 modifications above).
HUGE_PAIRS=10000000
huge_dir=$DATA/huge-block
mkdir -p "$huge_dir"
"$TOOLS/generate_ini" huge-block "$HUGE_PAIRS" "$huge_dir/Ambershore.ini"
(cd "$huge_dir" && "$LAUNCHER" </dev/null >"$DATA/huge.out" 2>>"$DATA/launcher.stderr")
if [[ $(cat "$DATA/huge.out") != $'ERROR: Invalid mod detected.\n1) Next\nChoice: ' ]]; then
  echo "the launcher did not reject the huge block alone" >&2
  exit 1
fi
read -r huge_run huge_mem _ < <(measure "$huge_dir" null "$LAUNCHER" 2>>"$DATA/launcher.stderr")
echo
echo "One block of $HUGE_PAIRS a:b lines, $(( $(wc -c <"$huge_dir/Ambershore.ini") / 1000000 )) MB; median of $RUNS"
awk -v m="$huge_mem" -v s="${memory[1000]}" -v t="$huge_run" \
  'BEGIN { printf "  peak memory %.1f MiB (1,000 modifications: %.1f MiB), %.0f ms\n", m / 1024, s / 1024, t * 1000 }'

if [[ ${READERS_BENCH:-1} != 0 ]]; then
  echo
  echo "Readers in-process (Google Benchmark)"
  if [[ -x $TOOLS/readers_bench ]]; then
    "$TOOLS/readers_bench" --data-dir="$DATA" --benchmark_min_time=0.2
  else
    echo "  not built: Google Benchmark is missing (Debian: libbenchmark-dev)"
  fi
fi

# A launch refused while another plays in the same folder: the launcher that
# holds the folder plays a game that waits to be ended. Each refusal runs in
# a shell that checks its status, 1; so does the yardstick, the empty
# program.
play_dir=$DATA/refusal
rm -rf "$play_dir"
mkdir -p "$play_dir"
cp -R "$ROOT/tests/game_base/." "$play_dir/"
printf '#!/bin/sh\nexit 0\n' >"$play_dir/QUILLBOX.EXE"
printf '#!/bin/sh\nexec sleep 600\n' >"$play_dir/TALVOR.EXE"
chmod +x "$play_dir/QUILLBOX.EXE" "$play_dir/TALVOR.EXE"
(cd "$play_dir" && exec "$LAUNCHER" --launch "Night Shift" </dev/null \
  >/dev/null 2>&1) &
player=$!
for _ in $(seq 1 200); do
  [[ -e $play_dir/DEMO1.TEMP_DMO ]] && break
  sleep 0.05
done
status=0
refused=$(cd "$play_dir" && "$LAUNCHER" --launch "Night Shift" </dev/null 2>&1) ||
  status=$?
if [[ $status != 1 ||
      $refused != "ERROR: Another launch is running in this folder." ]]; then
  kill -TERM "$player"
  echo "the second launch was not refused: $refused" >&2
  exit 1
fi
: >"$DATA/refusal.samples"
: >"$DATA/refusal-empty.samples"
for ((i = 0; i < RUNS * 10; i++)); do
  "$TOOLS/measure" 1 "$play_dir" null sh -c \
    '"$1" --launch "Night Shift" 2>/dev/null; test $? -eq 1' sh "$LAUNCHER" \
    >>"$DATA/refusal.samples"
  "$TOOLS/measure" 1 "$play_dir" null sh -c '"$1"' sh "$TOOLS/empty_program" \
    >>"$DATA/refusal-empty.samples"
done
# Ended as a player's Ctrl-C would not: SIGTERM, which the launcher passes
# on to the game before it gives the files back.
kill -TERM "$player"
wait "$player" || true
refusal_seconds=$(median "$DATA/refusal.samples" 1)
refusal_empty=$(median "$DATA/refusal-empty.samples" 1)
echo
echo "A launch refused while another plays in its folder: $(awk -v t="$refusal_seconds" \
  'BEGIN { printf "%.2f ms", t * 1000 }') (median of $((RUNS * 10)) runs, in a shell)."

# From the menu's answer to the first program's start (the archive tool's
# first instruction writes the clock), with 0, 300 and 3,000 idle processes
# more on the machine: what the launch does before it starts a program must
# not grow with the machine's processes.
start_dir=$DATA/start
rm -rf "$start_dir"
mkdir -p "$start_dir"
cp -R "$ROOT/tests/game_base/." "$start_dir/"
cp "$TOOLS/start_stamp" "$start_dir/QUILLBOX.EXE"
cp "$TOOLS/empty_program" "$start_dir/TALVOR.EXE"
declare -A start_seconds
echo
echo "From the menu's answer to the first program's start; median of $((RUNS * 10)) runs"
for idle in 0 300 3000; do
  idlers=()
  for ((i = 0; i < idle; i++)); do
    sleep 100000 </dev/null >/dev/null 2>&1 &
    idlers+=($!)
  done
  start_seconds[$idle]=$(perl "$ROOT/bench/answer_to_start.pl" "$LAUNCHER" \
    "$start_dir" $((RUNS * 10)))
  if [[ $idle -gt 0 ]]; then
    kill "${idlers[@]}" 2>/dev/null || true
    wait "${idlers[@]}" 2>/dev/null || true
  fi
  echo "  with $idle idle processes more: $(awk -v t="${start_seconds[$idle]}" \
    'BEGIN { printf "%.2f ms", t * 1000 }')"
done

# Targets: each figure beside its yardstick (medians of the runs) and the
# median over the rounds of their ratio, which is what the limit is held
# against; any target missed makes the script end with status 1.
missed=0
big=1000000
small=10000
echo
echo "Targets (figure and yardstick: medians of $RUNS runs, $((RUNS * 10)) for 1,000; ratio: median of the rounds' ratios)"
echo
printf '  %-44s %13s %-22s %8s %8s  %s\n' target figure yardstick ratio limit verdict
# target NAME FIGURE YARDSTICK RATIO LIMIT: prints one row, and counts a miss
# where RATIO is above LIMIT.
target() {
  local verdict=holds
  if ! awk -v r="$4" -v l="$5" 'BEGIN { exit !(r <= l) }'; then
    verdict="does NOT hold"
    missed=$((missed + 1))
  fi
  printf '  %-44s %13s %-22s %7.3gx %7sx  %s\n' "$1" "$2" "$3" "$4" "<= $5" "$verdict"
}
ms() { awk -v t="$1" 'BEGIN { printf "%.2f ms", t * 1000 }'; }
ns_per_mod() { awk -v t="$1" -v n="$2" 'BEGIN { printf "%.0f ns/mod", t / n * 1e9 }'; }

target "time to the prompt, 1,000,000 modifications" "$(ms "${seconds[$big]}")" \
  "wc -l $(ms "${wc_seconds[$big]}")" \
  "$(paired_ratio "$DATA/launcher-$big.samples" "$DATA/wc-$big.samples")" 15
target "time per modification, 1,000,000" "$(ns_per_mod "${seconds[$big]}" "$big")" \
  "10,000: $(ns_per_mod "${seconds[$small]}" "$small")" \
  "$(paired_ratio "$DATA/launcher-$big.samples" "$DATA/launcher-$small.samples" \
      "$(awk -v a="$small" -v b="$big" 'BEGIN { print a / b }')")" 1.5
target "peak memory, 1,000,000 modifications" \
  "$(awk -v m="${memory[$big]}" 'BEGIN { printf "%.1f MiB", m / 1024 }')" \
  "file $(awk -v b="${bytes[$big]}" 'BEGIN { printf "%.1f MiB", b / 1048576 }')" \
  "$(awk -v m="${memory[$big]}" -v b="${bytes[$big]}" 'BEGIN { print m * 1024 / b }')" 1.0
target "Settings: 200,000 distinct keys (readSection)" "$(ms "$keys_in")" \
  "comments $(ms "$comments_in")" \
  "$(paired_ratio "$DATA/keys.times" "$DATA/comments.times")" 10
target "1,000 modifications, to the prompt" "$(ms "$small_seconds")" \
  "empty prog $(ms "$empty_seconds")" \
  "$(paired_ratio "$DATA/small.samples" "$DATA/empty.samples")" 1.25
# The limit is 20 ms, what a player takes for at once.
target "launch refused while another plays" "$(ms "$refusal_seconds")" \
  "empty prog $(ms "$refusal_empty")" \
  "$(awk -v t="$refusal_seconds" 'BEGIN { print t / 0.020 }')" 1
target "first program's start, 3,000 idle processes" \
  "$(ms "${start_seconds[3000]}")" "none: $(ms "${start_seconds[0]}")" \
  "$(awk -v a="${start_seconds[3000]}" -v b="${start_seconds[0]}" \
      'BEGIN { print a / b }')" 1.5
if [[ $writes_null -lt 0 || $writes_tty -lt 0 ]]; then
  printf '  %-44s %s\n' "no flush per menu line" "not measured (no write counts in /proc)"
else
  # The ratio is that of write calls to menu lines, the larger of the
  # two outputs; the limit is one write per ten lines.
  most=$((writes_tty > writes_null ? writes_tty : writes_null))
  target "no flush per menu line, $FLUSH_N modifications" \
    "$writes_null + $writes_tty" "$((FLUSH_N + 1)) lines" \
    "$(awk -v w="$most" -v n="$((FLUSH_N + 1))" 'BEGIN { print w / n }')" 0.1
  echo "    (write calls to /dev/null + to a terminal)"
fi
echo "  Through the launcher, the Settings keys take $(awk -v k="$keys_run" -v c="$comments_run" \
  'BEGIN { printf "%.1fx", k / c }') the time of the comment lines (not a target)."

if [[ $missed -gt 0 ]]; then
  echo
  echo "$missed target(s) not met" >&2
  exit 1
fi
