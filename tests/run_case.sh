#!/usr/bin/env bash
# Runs one whole-program case: the built launcher in a fresh game folder,
# with recording stand-ins for the game and the archive tool.
#
#   run_case.sh [--windows] [--emulator WORD]... CASE_DIR TALVOR QUILLBOX
#               LIST LAUNCHER [WORD...]
#
# LAUNCHER and the words after it are the launcher's command, one argument
# each, so paths may hold blanks; memcheck puts valgrind and its options in
# front of the launcher there. Each --emulator WORD goes in front of the
# LIST and LAUNCHER commands (for a cross build, the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR).
#
# The game folder is tests/game_base with the case folder's changes laid
# over it. A case folder holds only what differs from that:
#   Ambershore.ini     the configuration (none: game_base's; with
#                      "remove: Ambershore.ini" the run has no file)
#   input              what the player types (none: the input is empty);
#                      input.2, input.3 for the later runs of the case;
#                      input.second for the second launcher that the game
#                      stand-in starts in its mode second-launch (and
#                      arguments.second for its arguments)
#   arguments          the launcher's arguments, one per line, for every
#                      run (none: no arguments); arguments.2 and so on for
#                      a later run that differs
#   game/              files laid over the base game folder (optional)
#   case.conf          optional lines "KEY: VALUE":
#                        runs: N               runs in a row (default 1)
#                        folder: PATH          the game folder's path in
#                                              the case's temporary folder
#                                              (default: game), such as
#                                              "Program Files/Talvor"
#                        status: S1 S2 ...     exit statuses (default 0 each)
#                        game: MODE            the game stand-in's behaviour
#                        tool: MODE            the archive tool stand-in's
#                        absent: NAME ...      programs left out
#                        remove: NAME ...      base game files left out
#                        programs: path        programs on PATH, not in the
#                                              game folder
#                        windows: skip WHY     not run in Windows mode
#                        linux: skip WHY       run in Windows mode only
#                        windows-console: tty  in Windows mode the launcher
#                                              runs in a terminal (tmux), the
#                                              only place where Wine gives a
#                                              program a console, through
#                                              which console control events
#                                              reach it; each input line is
#                                              typed there once the prompt
#                                              is out
#                        windows-interrupt: TEXT
#                                              in that terminal, once the
#                                              input is typed and standard
#                                              output holds TEXT, a Ctrl-C
#                                              is pressed (a case of one
#                                              run)
#                        fault: CALL ERROR     the launcher, and all that
#                                              it starts, runs with that
#                                              system call failing with
#                                              that error (rename ENOSPC,
#                                              flock ENOLCK, clone EAGAIN),
#                                              through
#                                              standin_fault, built beside
#                                              LIST; Linux only
#                        broken-pipe: STREAM...
#                                              the launcher's stdout or
#                                              stderr (or both) is a pipe
#                                              whose reader has gone, as
#                                              after "ambershore 2>&1 | tee
#                                              log" once Ctrl-C has ended
#                                              tee; what it writes there is
#                                              lost, so none of it is
#                                              compared; Linux only
#                        inherited-child: yes  the launcher is started as a
#                                              script's "sleep 30 & exec
#                                              ambershore" does, with a
#                                              child of its own that is not
#                                              the launch's; Linux only
#                        hidepid: yes          /proc is mounted anew with
#                                              hidepid=2 (a process that
#                                              cannot be traced is hidden
#                                              from all but root) and the
#                                              runs are as nobody; skipped
#                                              unless this runs as root and
#                                              can mount it; Linux only
#                        pid-namespace: yes    the launcher runs in a PID
#                                              namespace of its own, with the
#                                              /proc of the machine's
#                                              (unshare -fp); skipped unless
#                                              this runs as root and can
#                                              make one; Linux only
#                        memcheck: skip WHY    not run under valgrind
#                                              (memcheck/memcheck_case.sh)
#                        settle: N ...         before each of those runs, wait
#                                              until no process holds the
#                                              game folder's lock any more
#                                              (a program that an earlier
#                                              run left behind); Linux only
#                        setgid: GROUP         TALVOR.EXE is set-group-ID of
#                                              GROUP, as games are installed;
#                                              skipped unless this runs as
#                                              root where set-ID works
#                        not-executable: NAME ...
#                                              those programs lack every
#                                              execute permission
#                        fifo: NAME            a FIFO NAME in the game folder
#                        second-user: nobody   the game folder is root's with
#                                              mode 0733 (others may enter
#                                              and write it, but not read
#                                              it) and the second launcher
#                                              runs as nobody; skipped unless
#                                              this runs as root
#                        unlistable: yes       the game folder can be entered
#                                              and written but not read, and
#                                              the runs are as nobody, whom
#                                              that binds (root reads every
#                                              folder); skipped unless this
#                                              runs as root, and where nobody
#                                              cannot run programs at all
#   expected_stdout    the console output of all runs, byte for byte
#   expected_stderr    what the runs wrote on standard error (none: they
#                      must write nothing there)
#   expected_log       what the stand-ins recorded (none: they never ran)
#   expected_after     the game folder after the last run (none: the shared
#                      tests/expected_after, the base game folder as it was)
#   NAME.windows       in Windows mode, in place of the expected file NAME,
#                      where the program's C runtime splits a line in its
#                      own way
#
# Each run of the launcher has a session of its own and at most
# AMBERSHORE_CASE_SECONDS seconds (default 60); whatever is still running in
# that session when the launcher ends or its time is up is ended
# (run_in_session.pl). A setup step that fails fails the case.
#
# With AMBERSHORE_RECORD=1 the case's expected_* files are written from
# this run instead of compared: for a new case, to be read through before
# it is committed. An expected_after equal to the shared one is not written.
#
# With --windows the programs are Windows builds run under Wine, with the
# launcher's commands going through Wine's cmd.exe: the folder that a case
# puts on PATH reaches cmd.exe through WINEPATH. The Windows C library writes
# each "\n" of a text-mode stream as CR LF, so every CR LF in the captured
# standard output and error and in the folder listing is turned back into
# LF before the comparison; nothing else is changed, so a CR that the
# program wrote itself still shows (AMBERSHORE_WINE_RAW_OUTPUT=1 asks the
# emulator, cmake/wine-run.sh, to pass the output on untouched). The
# stand-ins write their log in binary mode, and it is compared as it is. A
# case marked "windows: skip" ends with status 77.
set -u

usage() {
  echo "usage: $0 [--windows] [--emulator WORD]... CASE_DIR TALVOR QUILLBOX LIST LAUNCHER [WORD...]" >&2
  exit 2
}

windows=0
emulator=()
while [ $# -gt 0 ]; do
  case $1 in
    --windows) windows=1; shift ;;
    --emulator) [ $# -ge 2 ] || usage; emulator+=("$2"); shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -ge 5 ] || usage

# The programs run in the game folder: a relative path is made absolute.
absolute() {
  if [[ $1 == */* && $1 != /* ]]; then
    printf '%s\n' "$PWD/$1"
  else
    printf '%s\n' "$1"
  fi
}

tests_dir=$(cd "$(dirname "$0")" && pwd)
case_dir=$(cd "$1" && pwd) || usage
talvor=$(absolute "$2")
quillbox=$(absolute "$3")
list_program=$(absolute "$4")
list=("${emulator[@]}" "$list_program")
shift 4
launcher_program=$(absolute "$1")
launcher=("${emulator[@]}" "$launcher_program" "${@:2}")
base_dir="$tests_dir/game_base"
default_after="$tests_dir/expected_after"
in_session=(perl "$tests_dir/run_in_session.pl")
seconds=${AMBERSHORE_CASE_SECONDS:-60}
# Under Wine the output is compared byte for byte, with the text mode undone
# here.
[ "$windows" = 1 ] && export AMBERSHORE_WINE_RAW_OUTPUT=1
name=$(basename "$case_dir")

# A setup step that fails ends the case at once.
setup_failed() {
  echo "FAIL: setup: $*"
  echo "case $name: could not be set up"
  exit 1
}

# The Windows name of a file, from Wine's winepath run through the emulator.
windows_path() {
  local path
  path=$("${in_session[@]}" 60 "${emulator[@]}" winepath -w "$1" < /dev/null) || return 1
  printf '%s\n' "${path%$'\r'}"
}

conf() {
  [ -f "$case_dir/case.conf" ] || return 0
  sed -n "s/^$1:[[:space:]]*//p" "$case_dir/case.conf" | head -n 1
}

if [ "$windows" = 1 ] && [[ "$(conf windows)" == skip* ]]; then
  echo "case $name: skipped on Windows:" \
    "$(conf windows | sed 's/^skip[[:space:]]*//')"
  exit 77
fi
if [ "$windows" = 0 ] && [[ "$(conf linux)" == skip* ]]; then
  echo "case $name: skipped on Linux:" \
    "$(conf linux | sed 's/^skip[[:space:]]*//')"
  exit 77
fi

# The expected file NAME of this kind of run.
expected() {
  if [ "$windows" = 1 ] && [ -f "$case_dir/$1.windows" ]; then
    printf '%s\n' "$case_dir/$1.windows"
  else
    printf '%s\n' "$case_dir/$1"
  fi
}

work=$(mktemp -d) || setup_failed "no temporary folder"
trap 'rm -rf "$work"' EXIT
game_path=$(conf folder)
game="$work/${game_path:-game}"
bin="$work/bin"
mkdir -p "$game" "$bin" || setup_failed "cannot make $game and $bin"
cp -R "$base_dir/." "$game/" || setup_failed "cannot copy $base_dir"

for file in $(conf remove); do
  [ -e "$game/$file" ] || setup_failed "remove: $file is not in the base game folder"
  rm -rf "${game:?}/$file" || setup_failed "cannot remove $file"
done
if [ -d "$case_dir/game" ]; then
  cp -R "$case_dir/game/." "$game/" || setup_failed "cannot copy the case's game/"
fi
if [ -f "$case_dir/Ambershore.ini" ]; then
  cp "$case_dir/Ambershore.ini" "$game/" || setup_failed "cannot copy Ambershore.ini"
fi

runs=$(conf runs); runs=${runs:-1}
statuses=$(conf status)
absent=" $(conf absent) "
programs_dir="$game"
[ "$(conf programs)" = "path" ] && programs_dir="$bin"
mode=$(conf game)
if [ -n "$mode" ]; then
  printf '%s\n' "$mode" > "$game/_standin.game" || setup_failed "cannot write the game's mode"
fi
tool_mode=$(conf tool)
if [ -n "$tool_mode" ]; then
  printf '%s\n' "$tool_mode" > "$game/_standin.tool" || setup_failed "cannot write the tool's mode"
fi
if [[ "$absent" != *" TALVOR.EXE "* ]]; then
  cp "$talvor" "$programs_dir/TALVOR.EXE" || setup_failed "cannot copy $talvor"
fi
if [[ "$absent" != *" QUILLBOX.EXE "* ]]; then
  cp "$quillbox" "$programs_dir/QUILLBOX.EXE" || setup_failed "cannot copy $quillbox"
fi
for program in $(conf not-executable); do
  chmod a-x "$programs_dir/$program" || setup_failed "cannot take $program's execute permission"
done
fifo=$(conf fifo)
if [ -n "$fifo" ]; then
  mkfifo "$game/$fifo" || setup_failed "cannot make the FIFO $fifo"
fi

# Skips the case unless it runs as root (and says why).
needs_root() {
  if [ "$(id -u)" != 0 ]; then
    echo "case $name: skipped: $1"
    exit 77
  fi
}

as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
# Skips the case where nobody cannot start even the system's shell (a
# folder closed to others above /usr, as in some chroots).
needs_nobody() {
  needs_root "needs root to run as nobody"
  if ! "${as_nobody[@]}" /bin/sh -c : < /dev/null > /dev/null 2>&1; then
    echo "case $name: skipped: nobody cannot run programs on this machine"
    exit 77
  fi
}

# A path to the program $1 that nobody can run: the program itself, or a
# copy when it sits in a folder closed to others (such as /root).
for_nobody() {
  local copy
  if [ -f "$1" ] && ! "${as_nobody[@]}" test -r "$1" < /dev/null 2> /dev/null; then
    mkdir -p -m 0755 "$work/programs" || return 1
    copy="$work/programs/$2-$(basename "$1")"
    cp "$1" "$copy" && chmod 0755 "$copy" || return 1
    printf '%s\n' "$copy"
  else
    printf '%s\n' "$1"
  fi
}

setgid_group=$(conf setgid)
if [ -n "$setgid_group" ]; then
  needs_root "needs root to make a set-group-ID game"
  getent group "$setgid_group" > /dev/null || {
    echo "case $name: skipped: no group $setgid_group"
    exit 77
  }
  if [[ ",$(findmnt -n -o OPTIONS --target "$game")," == *,nosuid,* ]]; then
    echo "case $name: skipped: set-ID programs do not work in $work"
    exit 77
  fi
  chgrp "$setgid_group" "$programs_dir/TALVOR.EXE" &&
    chmod g+s "$programs_dir/TALVOR.EXE" ||
    setup_failed "cannot make TALVOR.EXE set-group-ID"
fi

second_as=()
if [ "$(conf second-user)" = nobody ]; then
  needs_nobody
  chmod 0711 "$work" && chmod 0733 "$game" ||
    setup_failed "cannot close the game folder to others"
  second_as=("${as_nobody[@]}")
fi

# The game stand-in's second launcher: the same program, in the same
# folder, with an input of its own.
if [ -f "$case_dir/input.second" ]; then
  second_arguments=()
  if [ -f "$case_dir/arguments.second" ]; then
    mapfile -t second_arguments < "$case_dir/arguments.second" ||
      setup_failed "cannot read arguments.second"
  fi
  if [ "$windows" = 1 ]; then
    second_program=$(windows_path "$launcher_program") &&
      second_input=$(windows_path "$case_dir/input.second") ||
      setup_failed "winepath could not name the second launcher's files"
    second_words=
    for word in "${second_arguments[@]}"; do second_words+=" \"$word\""; done
    printf '%s%s < %s\r\n' "$second_program" "$second_words" "$second_input" \
      > "$game/_standin.second"
  else
    second_launcher=("${launcher[@]}")
    if [ ${#second_as[@]} -gt 0 ]; then
      for i in "${!second_launcher[@]}"; do
        second_launcher[$i]=$(for_nobody "${second_launcher[$i]}" "$i") ||
          setup_failed "cannot copy ${second_launcher[$i]} for nobody"
      done
    fi
    printf -v second_command '%q ' "${second_as[@]}" "${second_launcher[@]}" \
      "${second_arguments[@]}"
    printf '%s< %q\n' "$second_command" "$case_dir/input.second" \
      > "$game/_standin.second"
  fi || setup_failed "cannot write the second launcher's command"
fi

fault=$(conf fault)
if [ -n "$fault" ]; then
  injector="$(dirname "$list_program")/standin_fault"
  [ -x "$injector" ] || setup_failed "fault: no $injector"
  read -r -a fault_words <<< "$fault"
  launcher=("$injector" "${fault_words[@]}" "${launcher[@]}")
fi

broken=$(conf broken-pipe)
if [ -n "$broken" ]; then
  # Each stream named is the write end of a pipe whose read end is closed
  # before the launcher starts.
  launcher=(perl -e '
    for my $name (split " ", shift) {
      pipe(my $reader, my $writer) or die "pipe: $!\n";
      close $reader;
      my $stream = $name eq "stdout" ? \*STDOUT : \*STDERR;
      open($stream, ">&", $writer) or die "$name: $!\n";
    }
    exec { $ARGV[0] } @ARGV or die "$ARGV[0]: $!\n";' "$broken" "${launcher[@]}")
fi

as_user=()
if [ "$(conf unlistable)" = yes ]; then
  needs_nobody
  as_user=("${as_nobody[@]}")
  chown -R nobody:nogroup "$game" && chmod 0711 "$work" && chmod 0333 "$game" ||
    setup_failed "cannot make the game folder unlistable"
  for i in "${!launcher[@]}"; do
    launcher[$i]=$(for_nobody "${launcher[$i]}" "$i") ||
      setup_failed "cannot copy ${launcher[$i]} for nobody"
  done
fi

if [ "$(conf inherited-child)" = yes ]; then
  launcher=(sh -c 'sleep 30 & exec "$@"' sh "${launcher[@]}")
fi

if [ "$(conf hidepid)" = yes ]; then
  needs_nobody
  remount_proc=(unshare -m --propagation private -- sh -c \
    'mount -t proc -o hidepid=2 proc /proc && exec "$@"' sh)
  if ! "${remount_proc[@]}" true < /dev/null > /dev/null 2>&1; then
    echo "case $name: skipped: cannot mount /proc with hidepid=2 here"
    exit 77
  fi
  chown -R nobody:nogroup "$game" && chmod 0711 "$work" ||
    setup_failed "cannot give the game folder to nobody"
  for i in "${!launcher[@]}"; do
    launcher[$i]=$(for_nobody "${launcher[$i]}" "$i") ||
      setup_failed "cannot copy ${launcher[$i]} for nobody"
  done
  launcher=("${remount_proc[@]}" "${as_nobody[@]}" "${launcher[@]}")
fi

if [ "$(conf pid-namespace)" = yes ]; then
  needs_root "needs root to make a PID namespace"
  if ! unshare -fp true < /dev/null > /dev/null 2>&1; then
    echo "case $name: skipped: cannot make a PID namespace here"
    exit 77
  fi
  # LeakSanitizer finds a process's threads in /proc by the id that the
  # process has in its own namespace, which in the machine's /proc is
  # another process's (or none): under the sanitizers it would fail there
  # and not for a leak. Every other case keeps the leak check.
  launcher=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    unshare -fp -- "${launcher[@]}")
fi

# Runs the launcher, with the arguments after $1, in a terminal of its own,
# typing each line of the file $1 when the next prompt is out, and prints
# its exit status.
run_on_console() {
  local socket="ambershore-case-$$" done_file="$work/console.status" line
  local prompts command interrupt_on
  prompts=$(grep -o 'Choice: ' "$work/stdout" | wc -l)
  rm -f "$done_file"
  # The terminal's shell gets the launcher's words quoted one by one. A
  # Ctrl-C pressed in the terminal reaches timeout too, which passes it on
  # and kills -k seconds later: longer than the launcher's wait after a
  # Ctrl-C may last (seven seconds) before its clean-up.
  printf -v command '%q ' "${launcher[@]}" "${@:2}"
  tmux -L "$socket" -f /dev/null new-session -d -s run -x 200 -y 50 \
    "cd '$game' && PATH='$bin:$PATH' timeout --foreground -k 20 $seconds $command \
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
  interrupt_on=$(conf windows-interrupt)
  if [ -n "$interrupt_on" ]; then
    for _ in $(seq 1 300); do
      [ -f "$done_file" ] && break
      grep -qF -- "$interrupt_on" "$work/stdout" && break
      sleep 0.2
    done
    tmux -L "$socket" send-keys -t run C-c
  fi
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
  WINEPATH=$(windows_path "$bin") || setup_failed "winepath could not name $bin for Wine"
  export WINEPATH
fi

: > "$work/stdout" || setup_failed "cannot write in $work"
: > "$work/stderr" || setup_failed "cannot write in $work"
read -r -a expected_statuses <<< "$statuses"
silent_runs=()
settle=" $(conf settle) "
for ((run = 1; run <= runs; run++)); do
  if [[ "$settle" == *" $run "* ]] &&
     ! flock --wait "$seconds" "$game" true < /dev/null; then
    fail "before run $run, the game folder's lock was still held after $seconds seconds"
  fi
  input="$case_dir/input"
  [ "$run" -gt 1 ] && input="$case_dir/input.$run"
  [ -f "$input" ] || input=/dev/null
  # A session of its own, so that a Ctrl-C sent by the game reaches the
  # launcher and the game but not this script; the time limit keeps a
  # hanging launcher from hanging the suite.
  arguments_file="$case_dir/arguments"
  [ "$run" -gt 1 ] && [ -f "$case_dir/arguments.$run" ] &&
    arguments_file="$case_dir/arguments.$run"
  arguments=()
  if [ -f "$arguments_file" ]; then
    mapfile -t arguments < "$arguments_file" ||
      setup_failed "cannot read $arguments_file"
  fi
  written=$(wc -c < "$work/stdout")
  if [ "$windows" = 1 ] && [ "$(conf windows-console)" = tty ]; then
    status=$(run_on_console "$input" "${arguments[@]}")
  else
    (cd "$game" && PATH="$bin:$PATH" "${in_session[@]}" "$seconds" \
        "${as_user[@]}" "${launcher[@]}" "${arguments[@]}" \
        < "$input" >> "$work/stdout" 2>> "$work/stderr")
    status=$?
  fi
  # A run that wrote nothing may never have started (a Wine that could not
  # start the launcher); if the case fails, its status and what it wrote on
  # standard error tell.
  [ "$(wc -c < "$work/stdout")" = "$written" ] &&
    silent_runs+=("run $run wrote nothing on standard output and ended with status $status")
  want=${expected_statuses[$((run - 1))]:-0}
  if [ "$status" = 124 ]; then
    fail "run $run did not end within $seconds seconds; its session was ended"
  elif [ "$status" != "$want" ]; then
    fail "run $run ended with status $status, expected $want"
  fi
done
[ ${#as_user[@]} -gt 0 ] || [ ${#second_as[@]} -gt 0 ] && chmod 0755 "$game"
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

compare stdout "$(expected expected_stdout)" "$work/stdout"
if [ "${AMBERSHORE_RECORD:-0}" = 1 ]; then
  # No expected_stderr is the promise that the runs write nothing there.
  if [ -s "$work/stderr" ]; then
    cp "$work/stderr" "$(expected expected_stderr)"
  else
    rm -f "$(expected expected_stderr)"
  fi
  if [ -f "$game/_standin.log" ]; then
    cp "$game/_standin.log" "$(expected expected_log)"
  else
    rm -f "$(expected expected_log)"
  fi
else
  expected_stderr=$(expected expected_stderr)
  [ -f "$expected_stderr" ] || expected_stderr=/dev/null
  compare stderr "$expected_stderr" "$work/stderr"
  if [ -f "$(expected expected_log)" ]; then
    if [ -f "$game/_standin.log" ]; then
      compare log "$(expected expected_log)" "$game/_standin.log"
    else
      fail "the stand-ins recorded nothing"
    fi
  elif [ -f "$game/_standin.log" ]; then
    fail "a program ran, but the case expects none:"
    cat "$game/_standin.log"
  fi
fi
if ! (cd "$game" && "${in_session[@]}" 60 "${list[@]}" < /dev/null) > "$work/after"; then
  fail "the folder could not be listed after the run"
fi
[ "$windows" = 1 ] && crlf_to_lf "$work/after"
expected_after=$(expected expected_after)
if [ "${AMBERSHORE_RECORD:-0}" = 1 ]; then
  if cmp -s "$default_after" "$work/after"; then
    rm -f "$expected_after"
  else
    cp "$work/after" "$expected_after"
  fi
else
  [ -f "$expected_after" ] || expected_after=$default_after
  compare "folder after the run" "$expected_after" "$work/after"
fi

if [ "$failures" -gt 0 ]; then
  if [ ${#silent_runs[@]} -gt 0 ]; then
    printf '%s\n' "${silent_runs[@]}"
    echo "standard error of the runs:"
    cat "$work/stderr"
    echo "(end of standard error)"
  fi
  echo "case $name: $failures failure(s)"
  exit 1
fi
echo "case $name: passed"
