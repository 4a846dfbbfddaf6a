#!/usr/bin/env bash
# A game folder on a network share (\\SERVER\games\game), under Wine:
#
#   run_network_share.sh BUILD_DIR
#
# Wine takes \\SERVER\SHARE for the folder dosdevices/unc/SERVER/SHARE of
# its prefix; the test's folder is shared so, and the launcher runs with
# the game folder by that path as its current directory (through
# start_in_folder.exe, since Wine opens such a folder only when a program
# inherits it). A launch there runs the tool and the game and gives the
# game's files back; a batch game is refused, since cmd.exe would run it
# in the Windows folder instead. What the launcher writes on standard
# output and standard error, its status, what the stand-ins log and the
# folder afterwards are compared whole. The Wine prefix is
# BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

server="ambershore-share-$$"
share="$WINEPREFIX/dosdevices/unc/$server"
# rm does not follow the share's link into $work.
trap 'rm -rf "$share" "$work"' EXIT
mkdir -p "$share" && ln -s "$work" "$share/games" || exit 1
unc_game="\\\\$server\\games\\game"
launcher=$(wine winepath -w "$build/launcher/ambershore.exe" 2> /dev/null | tr -d '\r')
[ -n "$launcher" ] || { echo "FAIL: winepath cannot name the launcher"; exit 1; }

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# compare WHAT EXPECTED_TEXT FILE
compare() {
  if ! diff -u <(printf '%s' "$2") "$3" > "$work/diff"; then
    fail "$1 differs (expected, then actual):"
    cat "$work/diff"
  fi
}

# Runs the launcher in the shared game folder, choosing Night Shift, and
# compares all it wrote and did with what the case expects.
play_on_the_share() {  # NAME STATUS STDOUT STDERR LOG AFTER
  local game="$work/game" status
  (cd "$game" && printf '2\n' | run_within 120 wine \
    "$build/tests/start_in_folder.exe" "$unc_game" "$launcher" \
    > "$work/stdout" 2> "$work/stderr")
  status=$?
  # The Windows C library's text mode undone, as in run_case.sh.
  perl -pi -e 's/\r\n\z/\n/' "$work/stdout" "$work/stderr"
  [ "$status" = "$2" ] || fail "$1: the launcher ended with status $status, not $2"
  compare "$1: standard output" "$3" "$work/stdout"
  compare "$1: standard error" "$4" "$work/stderr"
  if [ -f "$game/_standin.log" ]; then
    compare "$1: the stand-ins' log" "$5" "$game/_standin.log"
  else
    fail "$1: the stand-ins logged nothing"
  fi
  (cd "$game" && run_within 60 wine "$build/tests/standin_list.exe" \
    < /dev/null 2>&1) | perl -pe 's/\r\n\z/\n/' > "$work/after"
  compare "$1: the folder afterwards" "$6" "$work/after"
}

menu='1) Frozen Harbour
2) Night Shift
3) Next
Choice: '
tool_log='QUILLBOX.EXE
  arg [MODS/NIGHT.ARC]
  arg [*.dmo]
  extracted DEMO1.DMO NIGHTCAP.dmo
'
after=$(cat "$root/tests/expected_after")$'\n'

make_shared_game() {  # GAME_PROGRAM
  rm -rf "$work/game" && mkdir "$work/game" &&
    cp -R "$root/tests/game_base/." "$work/game/" &&
    cp "$build/tests/standin_quillbox.exe" "$work/game/QUILLBOX.EXE" &&
    cp "$1" "$work/game/$(basename "$1" | sed 's/^standin_talvor\.exe$/TALVOR.EXE/')"
}

make_shared_game "$build/tests/standin_talvor.exe" || exit 1
play_on_the_share "a game" 0 "${menu}TALVOR.EXE: playing
" "" "${tool_log}TALVOR.EXE
  arg [/gMODS/NIGHT.ARC]
  saw
  Ambershore.ini
  DEMO1.DMO = night shift demo 1\n
  DEMO1.TEMP_DMO = game demo 1\n
  DEMO2.TEMP_DMO = game demo 2\n
  DEMO3.TEMP_DMO = game demo 3\n
  MODS/
  MODS/HARBOUR.ARC
  MODS/HARBOUR.SCR
  MODS/NIGHT.ARC
  NIGHTCAP.dmo = night shift extra demo\n
  TALVOR.CFG
" "$after"

make_shared_game "$root/tests/cases/game_is_a_batch_file/game/TALVOR.EXE.BAT" ||
  exit 1
play_on_the_share "a batch game" 1 "$menu" \
  "TALVOR.EXE: not started: a batch file runs through cmd.exe, which does not run in a folder on a network share (\\\\server\\...) but in the Windows folder
" "$tool_log" "${after}  TALVOR.EXE.BAT
"

if [ "$failures" -gt 0 ]; then
  echo "network share: $failures failure(s)"
  exit 1
fi
echo "network share: the game ran and the batch game was refused there"
