#!/usr/bin/env bash
# ambershore-check.exe on Wine's console, in a terminal (the only place
# where Wine gives a program a console):
#
#   run_checker_console.sh BUILD_DIR
#
# A catalogue saved in the ANSI code page (1252) names 'MODS/CAFÉ.ARC',
# which is missing: the console shows the letter as itself, since it takes
# the code page's letters; through a pipe, which gets the bytes, the letter
# is the escape \xC9. A device such as CON is refused there, never read.
# The Wine prefix is BUILD_DIR/wineprefix, prepared by
# run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
console_test "$root/tests/game_base" "$@"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

folder="$work/ansi"
make_game_folder "$build" "$folder" || exit 1
cp "$build/checker/ambershore-check.exe" "$folder/" || exit 1
mkdir -p "$folder/MODS"
printf '[Settings]\r\nMod Directory: MODS/\r\n\r\n[Modifications]\r\nName: Caf\xe9 Nuit\r\nType: Episode\r\nGroup: CAF\xc9.ARC\r\n' \
  > "$folder/Ambershore.ini"
missing="Ambershore.ini:7:8: error: the archive 'MODS/CAFÉ.ARC' does not exist [missing-archive]"

# Runs the checker on the console with the words ARGUMENTS..., in a
# terminal of its own, until it ends; the screen stays for a look. False
# when it never ends.
check_on_console() {  # check_on_console NAME ARGUMENTS...
  local name=$1
  shift
  console_session "$name" 200 30 300 "the checker did" \
    "sleep 1; cd '$folder' && env LANG=C.UTF-8 wine ambershore-check.exe $*; echo \"status \$?\"; sleep 600" \
    -q '^status '
}

shown=
check_on_console letters --color=never && shown=yes
if [ -z "$shown" ]; then
  fail "the checker never ended on the console"
elif ! screen | grep -qxF -e "$missing"; then
  fail "the console did not show the letter as itself:"
  screen
elif ! screen | grep -qx 'status 1'; then
  fail "the checker on the console did not end with status 1:"
  screen
fi
tmux -L "$socket" kill-server 2> /dev/null

# A device as FILE is refused, not read for its encoding: the console's
# input would hold the check up.
if ! check_on_console device --color=never CON; then
  fail "the checker of CON never ended on the console:"
  screen
elif ! screen | grep -q '^CON: error: cannot read the file: it is not a regular file'; then
  fail "the checker of CON did not refuse it:"
  screen
fi
tmux -L "$socket" kill-server 2> /dev/null

# Through a pipe the bytes are the code page's, and the letter an escape.
(cd "$folder" && run_within 120 env LANG=C.UTF-8 wine ambershore-check.exe \
  < /dev/null > "$work/piped.out" 2> "$work/piped.err")
status=$?
output_is "through a pipe, standard output" "$work/piped.out" \
  "Ambershore.ini:7:8: error: the archive 'MODS/CAF\\xC9.ARC' does not exist [missing-archive]" \
  "Ambershore.ini: note: the file is read in this machine's ANSI code page (1252), since its bytes are not UTF-8; its letters beyond ASCII read otherwise on a machine with another code page: save it as UTF-8 to keep them [text-encoding]" \
  "1 modification, 1 error, 0 warnings" ||
  fail "through a pipe the letter was not escaped"
output_is "through a pipe, standard error" "$work/piped.err" ||
  fail "the checker wrote on standard error"
[ "$status" = 1 ] || fail "through a pipe the checker ended with status $status"

if [ "$failures" -gt 0 ]; then
  echo "checker on the console: $failures failure(s)"
  exit 1
fi
echo "checker on the console: passed"
