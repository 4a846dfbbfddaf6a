# Shared by the scripts that run Windows programs under Wine, which source
# it: Wine kept quiet, without a window and without reading the terminal,
# in a prefix of the caller's own, so that it runs as root on a machine
# without a display.
#
#   use_wine_prefix PREFIX     exports the settings for PREFIX
#   stop_wine                  ends the prefix's wineserver
#   prepare_wine_prefix LOG    makes the prefix once (wineboot's output in
#                              LOG) and starts its wineserver for the runs
#                              that follow
#   fixed_wine_layout SCRIPT [ARGUMENTS...]
#                              runs the calling script again without
#                              address space randomisation, which all that
#                              it starts inherits; see cmake/wine-run.sh
#   tell_wine_state            says on standard output what runs under the
#                              prefix: each process, where its threads
#                              wait, the programs that Wine's server
#                              knows of and their threads' backtraces
#   run_within SECONDS COMMAND [ARGUMENTS...]
#                              runs COMMAND as timeout -k 10 SECONDS does,
#                              with its status; one that does not end in
#                              time is first told on standard error, with
#                              tell_wine_state

use_wine_prefix() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # Without Mono and Gecko a new prefix asks nothing: their installers
  # would want a display.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
}

# A wineserver left behind would keep CI waiting; this one belongs to the
# caller's prefix alone.
stop_wine() {
  timeout -k 5 30 wineserver -k < /dev/null > /dev/null 2>&1 || true
}

prepare_wine_prefix() {
  # The prefix is made once; a run cut short while making it leaves no
  # mark, and the next run starts it afresh.
  local ready="$WINEPREFIX/.ambershore-ready"
  if [ ! -f "$ready" ]; then
    echo "== make the Wine prefix: $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    if ! timeout -k 10 600 wineboot -i < /dev/null > "$1" 2>&1; then
      cat "$1" >&2
      echo "wineboot failed" >&2
      return 1
    fi
    timeout -k 10 120 wineserver -w < /dev/null
    touch "$ready"
  fi
  # One wineserver for all the runs that follow, instead of one each.
  timeout -k 5 30 wineserver -p < /dev/null || true
}

# Without it, about one Wine start in 4000 ends at once with status 1.
fixed_wine_layout() {
  if (( 0x$(cat /proc/self/personality 2> /dev/null || echo 0) & 0x40000 )); then
    return 0
  fi
  if setarch "$(uname -m)" -R true 2> /dev/null; then
    exec setarch "$(uname -m)" -R bash "$@"
  fi
  echo "note: this system refuses a fixed address space layout (setarch -R):" \
    "about one Wine start in 4000 ends at once with status 1" >&2
}

# The processes of the prefix: those whose environment names it, which
# includes its wineserver.
wine_processes() {
  local entry
  for entry in /proc/[0-9]*; do
    [ "${entry#/proc/}" = "$$" ] && continue
    if tr '\0' '\n' 2> /dev/null < "$entry/environ" |
         grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "${entry#/proc/}"
    fi
  done
}

# A program that hangs shows where: a thread that waits on its wineserver
# reads its socket, one that waits on another thread sits in a futex, and
# a wineserver that is itself stuck shows in its own state.
tell_wine_state() {
  local pids pid task stack
  pids=$(wine_processes | paste -sd ' ' -)
  echo "processes under $WINEPREFIX at $(date -u +%H:%M:%S):"
  if [ -z "$pids" ]; then
    echo "  none"
  else
    ps -o pid,ppid,stat,etimes,wchan:22,args -p "${pids// /,}" | sed 's/^/  /'
    for pid in $pids; do
      for task in /proc/"$pid"/task/*; do
        [ -d "$task" ] || continue
        stack=$(sed -n '1,4{s/^\[<[0-9a-f]*>\] //;s/+0x.*//;p}' "$task/stack" 2> /dev/null |
                  paste -sd ' ' -)
        echo "  $pid/${task##*/} $(cat "$task/comm" 2> /dev/null)" \
          "$(cut -d ' ' -f 3 "$task/stat" 2> /dev/null) ${stack:-(no stack)}"
      done
    done
  fi
  # winedbg is a Wine program too: under a server that answers nobody it
  # hangs, and saying so is the finding.
  echo "Windows programs that Wine's server knows of:"
  timeout -k 2 15 winedbg --command "info process" < /dev/null 2>&1 |
    tr -d '\r' | sed 's/^/  /'
  local status=${PIPESTATUS[0]}
  [ "$status" = 124 ] && echo "  (winedbg did not answer within 15 seconds)"
  [ "$status" != 0 ] && [ "$status" != 124 ] && echo "  (winedbg ended with status $status)"
  # Where each of their threads is: a program stuck on another, or on one
  # of Wine's own services, shows the function that it waits in, and the
  # service's threads show why. Each frame on one line, without its
  # arguments; the frames that every thread starts with are left out.
  echo "Where their threads are (winedbg's bt all):"
  timeout -k 2 30 winedbg --command "bt all" < /dev/null 2>&1 | perl -ne '
    s/\r//g;
    if (/^Backtracing for thread (\w+) in process (\w+) \((.*)\):/) {
      print "  thread $1 of process $2 ($3):\n";
      next;
    }
    next unless /^\s*=?>?\s*(\d+) 0x[0-9a-f]+ (.*)$/;
    my ($n, $rest) = ($1, $2);
    if ($rest =~ /^in (\S+) \((\+0x[0-9a-f]+)\)/) {
      print "    $n $1$2\n";
      next;
    }
    my ($function) = $rest =~ /^([^\s(]+)/;
    next if $function =~ /^(BaseThreadInitThunk|__wine_pop_frame|RtlUserThreadStart)/;
    my ($module) = $rest =~ / in (\S+) \([0-9a-fx]+\)\s*$/;
    my @sources = $rest =~ /\[([^][<>]*:\d+)\]/g;
    my $source = @sources ? " [" . (split /\\/, $sources[-1])[-1] . "]" : "";
    print "    $n $function$source in ", ($module // "?"), "\n";'
  status=${PIPESTATUS[0]}
  [ "$status" = 124 ] && echo "  (winedbg did not answer within 30 seconds)"
  [ "$status" != 0 ] && [ "$status" != 124 ] && echo "  (winedbg ended with status $status)"
  return 0
}

# The state is taken a little before the time is up, while the command
# still runs; the command's status is timeout's.
run_within() {
  local limit=$1 runner sleeper ended status report
  shift
  report=$(mktemp) || return 125
  # The command keeps the caller's standard input: a command started in the
  # background would otherwise read /dev/null.
  timeout -k 10 "$limit" "$@" 0<&0 &
  runner=$!
  sleep "$((limit > 10 ? limit - 5 : limit / 2))" < /dev/null > /dev/null 2>&1 &
  sleeper=$!
  # A signal that the caller traps ends a wait early, naming no process.
  ended=
  while [ -z "$ended" ]; do
    wait -n -p ended "$runner" "$sleeper"
    status=$?
  done
  if [ "$ended" = "$sleeper" ]; then
    tell_wine_state > "$report" 2>&1
    wait "$runner"
    status=$?
  else
    kill "$sleeper" 2> /dev/null
    wait "$sleeper" 2> /dev/null
  fi
  if [ "$status" = 124 ]; then
    echo "$* did not end within $limit seconds; a little before:" >&2
    cat "$report" >&2
  fi
  rm -f "$report"
  return "$status"
}
