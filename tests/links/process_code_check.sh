#!/bin/bash
# The checker only reads a folder: its program must hold no code that
# starts a process (fork, exec, posix_spawn, system) and none of the signal
# shield, which come with the launch's processes. The launcher,
# which holds both, is looked at too, so that a pattern gone stale (a
# renamed function, a tool that prints its symbols otherwise) fails here
# in place of passing for want of a match.
#
# usage: process_code_check.sh NM LAUNCHER CHECKER
set -u
nm_tool=$1 launcher=$2 checker=$3

# One symbol name a line, as the linker sees it (C++ names mangled, so
# that a name is one word; a C library function with its version).
symbols() {
  "$nm_tool" "$1" | awk '{ print $NF }'
}

starters='^(posix_spawn[a-z_]*|fork|vfork|execl|execle|execlp|execv|execve|execvp|execvpe|fexecve|system)(@.*)?$'
shield='SignalShield|LaunchProcesses|passTerminationTo'

launcher_symbols=$(symbols "$launcher") || exit 1
checker_symbols=$(symbols "$checker") || exit 1

status=0
for pattern in "$starters" "$shield"; do
  if ! grep -Eq "$pattern" <<<"$launcher_symbols"; then
    echo "no symbol of the launcher matches $pattern: the pattern is stale"
    status=1
  fi
  found=$(grep -E "$pattern" <<<"$checker_symbols")
  if [ -n "$found" ]; then
    echo "the checker holds process-starting code or the signal shield:"
    echo "$found"
    status=1
  fi
done
exit $status
