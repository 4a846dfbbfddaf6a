#!/usr/bin/env bash
# Runs one whole-program case: the built launcher in a fresh game folder,
# with recording stand-ins for the game and the archive tool.
#
#   run_case.sh CASE_DIR LAUNCHER TALVOR QUILLBOX LIST
#
# A case folder holds:
#   Ambershore.ini     the configuration (none: the run has no file)
#   input              what the player types (none: the input is empty);
#                      input.2, input.3 for the later runs of the case;
#                      input.second for the second launcher that the game
#                      stand-in starts in its mode second-launch
#   game/              files laid over the base game folder (optional)
#   case.conf          optional lines "KEY: VALUE":
#                        runs: N               runs in a row (default 1)
#                        status: S1 S2 ...     exit statuses (default 0 each)
#                        game: MODE            the game stand-in's behaviour
#                        absent: NAME ...      programs left out
#                        remove: NAME ...      base game files left out
#                        programs: path        programs on PATH, not in the
#                                              game folder
#                        windows: skip WHY     not run in Windows mode
#                        windows-stderr: ignore
#                                              standard error not compared in
#                                              Windows mode
#                        windows-console: tty  in Windows mode the launcher
#                                              runs in a terminal (tmux), the
#                                              only place where Wine gives a
#                                              program a console, through
#                                              which console control events
#                                              reach it; each input line is
#                                              typed there once the prompt
#                                              is out
#                        unlistable: yes       the game folder can be entered
#                                              and written but not read, and
#                                              the runs are as nobody, whom
#                                              that binds (root reads every
#                                              folder); skipped unless this
#                                              runs as root
#   expected_stdout    the console output of all runs, byte for byte
#   expected_stderr    what the runs wrote on standard error (optional)
#   expected_log       what the stand-ins recorded (none: they never ran)
#   expected_after     the game folder after the last run
#
# LAUNCHER may be a command of several words, such as "wine x.exe".
# With AMBERSHORE_RECORD=1 the case's expected_* files are written from
# this run instead of compared: for a new case, to be read through before
# it is committed.
#
# With AMBERSHORE_WINDOWS=1 the programs are Windows builds run under Wine,
# with the launcher's commands going through Wine's cmd.exe: LAUNCHER and
# LIST are commands such as "wine x.exe", and the folder that a case puts
# on PATH reaches cmd.exe through WINEPATH. The Windows C library writes
# each "\n" of a text-mode stream as CR LF, so every CR LF in the captured
# standard output and error and in the folder listing is turned back into
# LF before the comparison; nothing else is changed, so a CR that the
# program wrote itself still shows. The stand-ins write their log in binary
# mode, and it is compared as it is. A skipped case ends with status 77.
set -u

case_dir=$(cd "$1" && pwd)
launcher=$2
talvor=$3
quillbox=$4
list=$5
windows=${AMBERSHORE_WINDOWS:-0}
base_dir="$(cd "$(dirname "$0")" && pwd)/game_base"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
bin="$work/bin"
mkdir -p "$game" "$bin"
cp -R "$base_dir/." "$game/"

conf() {
  [ -f "$case_dir/case.conf" ] || return 0
  sed -n "s/^$1:[[:space:]]*//p" "$case_dir/case.conf" | head -n 1
}

if [ "$windows" = 1 ] && [[ "$(conf windows)" == skip* ]]; then
  echo "case $(basename "$case_dir"): skipped on Windows:" \
    "$(conf windows | sed 's/^skip[[:space:]]*//')"
  exit 77
fi

for name in $(conf remove); do rm -rf "${game:?}/$name"; done
[ -d "$case_dir/game" ] && cp -R "$case_dir/game/." "$game/"
[ -f "$case_dir/Ambershore.ini" ] && cp "$case_dir/Ambershore.ini" "$game/"

runs=$(conf runs); runs=${runs:-1}
statuses=$(conf status)
absent=" $(conf absent) "
programs_dir="$game"
[ "$(conf programs)" = "path" ] && programs_dir="$bin"
mode=$(conf game)
[ -n "$mode" ] && printf '%s\n' "$mode" > "$game/_standin.game"
[[ "$absent" == *" TALVOR.EXE "* ]] || cp "$talvor" "$programs_dir/TALVOR.EXE"
[[ "$absent" == *" QUILLBOX.EXE "* ]] || cp "$quillbox" "$programs_dir/QUILLBOX.EXE"

# The game stand-in's second launcher: the same program, in the same
# folder, with an input of its own.
if [ -f "$case_dir/input.second" ]; then
  if [ "$windows" = 1 ]; then
    printf '%s < %s\r\n' \
      "$(timeout -k 5 60 winepath -w "${launcher#wine }" < /dev/null)" \
      "$(timeout -k 5 60 winepath -w "$case_dir/input.second" < /dev/null)" \
      > "$game/_standin.second"
  else
    printf '%s < %s\n' "$launcher" "$case_dir/input.second" \
      > "$game/_standin.second"
  fi
fi

as_user=()
if [ "$(conf unlistable)" = yes ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "case $(basename "$case_dir"): skipped: needs root to run as nobody"
    exit 77
  fi
  chown -R nobody:nogroup "$game"
  chmod 0711 "$work"
  chmod 0333 "$game"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

# Runs the launcher in a terminal of its own, typing each line of the file
# $1 when the next prompt is out, and prints its exit status.
run_on_console() {
  local socket="ambershore-case-$$" done_file="$work/console.status" line
  local prompts
  prompts=$(grep -o 'Choice: ' "$work/stdout" | wc -l)
  rm -f "$done_file"
  tmux -L "$socket" -f /dev/null new-session -d -s run -x 200 -y 50 \
    "cd '$game' && PATH='$bin:$PATH' timeout --foreground -k 5 60 $launcher \
      >> '$work/stdout' 2>> '$work/stderr'; echo \$? > '$done_file'"
  while IFS= read -r line || [ -n "$line" ]; do
    prompts=$((prompts + 1))
    for _ in $(seq 1 300); do
      [ -f "$done_file" ] && break
      [ "$(grep -o 'Choice: ' "$work/stdout" | wc -l)" -ge "$prompts" ] && break
      sleep 0.2
    done
    tmux -L "$socket" send-keys -t run -l "$line"
    tmux -L "$socket" send-keys -t run Enter
  done < "$1"
  for _ in $(seq 1 300); do
    [ -f "$done_file" ] && break
    sleep 0.2
  done
  tmux -L "$socket" kill-server 2> /dev/null
  cat "$done_file" 2> /dev/null || echo 124
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Undoes the text mode of the Windows C library in a captured file.
crlf_to_lf() {
  perl -pi -e 's/\r\n\z/\n/' "$1"
}

if [ "$windows" = 1 ]; then
  WINEPATH=$(timeout -k 5 60 winepath -w "$bin" < /dev/null) ||
    fail "winepath could not name $bin for Wine"
  export WINEPATH
fi

: > "$work/stdout"
: > "$work/stderr"
read -r -a expected_statuses <<< "$statuses"
for ((run = 1; run <= runs; run++)); do
  input="$case_dir/input"
  [ "$run" -gt 1 ] && input="$case_dir/input.$run"
  [ -f "$input" ] || input=/dev/null
  # A session of its own, so that a Ctrl-C sent by the game reaches the
  # launcher and the game but not this script; the timeout keeps a hanging
  # launcher from hanging the suite.
  if [ "$windows" = 1 ] && [ "$(conf windows-console)" = tty ]; then
    status=$(run_on_console "$input")
  else
    (cd "$game" && PATH="$bin:$PATH" timeout -k 5 60 setsid "${as_user[@]}" \
        $launcher < "$input" >> "$work/stdout" 2>> "$work/stderr")
    status=$?
  fi
  want=${expected_statuses[$((run - 1))]:-0}
  [ "$status" = "$want" ] || fail "run $run ended with status $status, expected $want"
done
[ ${#as_user[@]} -gt 0 ] && chmod 0755 "$game"
if [ "$windows" = 1 ]; then
  crlf_to_lf "$work/stdout"
  crlf_to_lf "$work/stderr"
fi

compare() {  # compare NAME EXPECTED ACTUAL
  if [ "${AMBERSHORE_RECORD:-0}" = 1 ]; then
    cp "$3" "$2"
    return
  fi
  if ! cmp -s "$2" "$3"; then
    fail "$1 differs (expected, then actual):"
    diff -u "$2" "$3" | head -n 60
  fi
}

compare stdout "$case_dir/expected_stdout" "$work/stdout"
if [ -f "$case_dir/expected_stderr" ] &&
   ! { [ "$windows" = 1 ] && [ "$(conf windows-stderr)" = ignore ]; }; then
  compare stderr "$case_dir/expected_stderr" "$work/stderr"
fi
if [ "${AMBERSHORE_RECORD:-0}" = 1 ]; then
  [ -s "$work/stderr" ] && cp "$work/stderr" "$case_dir/expected_stderr"
  [ -f "$game/_standin.log" ] && cp "$game/_standin.log" "$case_dir/expected_log"
elif [ -f "$case_dir/expected_log" ]; then
  if [ -f "$game/_standin.log" ]; then
    compare log "$case_dir/expected_log" "$game/_standin.log"
  else
    fail "the stand-ins recorded nothing"
  fi
elif [ -f "$game/_standin.log" ]; then
  fail "a program ran, but the case expects none:"
  cat "$game/_standin.log"
fi
if [ "$windows" = 1 ]; then
  (cd "$game" && timeout -k 5 60 $list < /dev/null) > "$work/after"
  crlf_to_lf "$work/after"
else
  (cd "$game" && "$list") > "$work/after"
fi
compare "folder after the run" "$case_dir/expected_after" "$work/after"

if [ "$failures" -gt 0 ]; then
  echo "case $(basename "$case_dir"): $failures failure(s)"
  exit 1
fi
echo "case $(basename "$case_dir"): passed"
