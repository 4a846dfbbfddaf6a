#!/usr/bin/env bash
# Time to the menu and peak memory of the launcher on large generated
# catalogues, beside `wc -l` on the same files (one pass over the file, the
# floor); the settings section of many keys against as many comment lines;
# the write calls of the menu; then the readers in-process.
#   bash bench/run_bench.sh BUILD_DIR
# RUNS (default 5) sets the number of measured runs, whose median is shown;
# READERS_BENCH=0 leaves out the in-process benchmarks.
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
if ! { cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release \
         -DAMBERSHORE_BENCH=ON -DAMBERSHORE_TESTS=OFF &&
       cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)"; } \
     >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
LAUNCHER=$BUILD/launcher/ambershore
TOOLS=$BUILD/bench
mkdir -p "$DATA"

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
  (cd "$dir" && "$LAUNCHER" </dev/null >"$out")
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
  # The launcher's runs and those of wc alternate, so that both see the
  # same load of the machine.
  : >"$DATA/launcher.samples"
  : >"$DATA/wc.samples"
  for ((i = 0; i < RUNS; i++)); do
    "$TOOLS/measure" 1 "$dir" null "$LAUNCHER" >>"$DATA/launcher.samples"
    "$TOOLS/measure" 1 "$dir" null wc -l Ambershore.ini >>"$DATA/wc.samples"
  done
  seconds[$n]=$(median "$DATA/launcher.samples" 1)
  memory[$n]=$(median "$DATA/launcher.samples" 2)
  wc_seconds[$n]=$(median "$DATA/wc.samples" 1)
  bytes[$n]=$(wc -c <"$dir/Ambershore.ini")
  lines[$n]=$(wc -l <"$dir/Ambershore.ini")
done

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
for ((i = 0; i < RUNS; i++)); do
  "$TOOLS/section_timing" "$settings_ini" >>"$DATA/keys.times"
  "$TOOLS/section_timing" "$settings_ini" all >>"$DATA/all.times"
  "$TOOLS/section_timing" "$comments_ini" >>"$DATA/comments.times"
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
read -r keys_run keys_mem _ < <(measure "$DATA/settings" null "$LAUNCHER")
read -r comments_run comments_mem _ < <(measure "$DATA/comments" null "$LAUNCHER")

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

# Targets.
verdict() { if awk "BEGIN { exit !($1) }"; then echo holds; else echo "does NOT hold"; fi; }
target() { printf '  %-62s %7s  %s\n' "$1" "$2" "$3"; }
big=1000000
echo
echo "Targets"
ratio=$(awk -v t="${seconds[$big]}" -v w="${wc_seconds[$big]}" 'BEGIN { printf "%.1fx", t / w }')
target "time to the prompt at 1,000,000 within 40x wc -l" "$ratio" "$(verdict "${ratio%x} <= 40")"
growth() {
  awk -v a="${seconds[$1]}" -v b="${seconds[$2]}" -v na="$1" -v nb="$2" \
    'BEGIN { printf "%.2fx", (a / na) / (b / nb) }'
}
growth10k=$(growth "$big" 10000)
target "time per modification, 1,000,000 vs 10,000, within 1.5x" "$growth10k" "$(verdict "${growth10k%x} <= 1.5")"
target "  (1,000,000 vs 100,000, where fixed costs weigh less)" "$(growth "$big" 100000)" ""
mem=$(awk -v m="${memory[$big]}" -v b="${bytes[$big]}" 'BEGIN { printf "%.2fx", m * 1024 / b }')
target "peak memory at 1,000,000 under 3x the file's size" "$mem" "$(verdict "${mem%x} < 3")"
settings=$(awk -v k="$keys_in" -v c="$comments_in" 'BEGIN { printf "%.1fx", k / c }')
target "200,000 keys within 3x 200,000 comment lines (readSection)" "$settings" "$(verdict "${settings%x} <= 3")"
if [[ $writes_null -lt 0 || $writes_tty -lt 0 ]]; then
  target "no flush per menu line" "" "not measured (no write counts in /proc)"
else
  target "no flush per menu line (at most 1 write per 10 lines)" "" \
    "$(verdict "$writes_null * 10 <= $FLUSH_N && $writes_tty * 10 <= $FLUSH_N")"
fi

if [[ ${READERS_BENCH:-1} != 0 ]]; then
  echo
  echo "Readers in-process (Google Benchmark)"
  if [[ -x $TOOLS/readers_bench ]]; then
    "$TOOLS/readers_bench" --data-dir="$DATA" --benchmark_min_time=0.2
  else
    echo "  not built: Google Benchmark is missing (Debian: libbenchmark-dev)"
  fi
fi
