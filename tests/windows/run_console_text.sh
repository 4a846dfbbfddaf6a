#!/usr/bin/env bash
# Letters beyond ASCII on Wine's console, in a terminal (the only place
# where Wine gives a program a console):
#
#   run_console_text.sh BUILD_DIR
#
# The menu of a catalogue saved in UTF-8, and of one saved in the ANSI
# code page, shows "Café Nuit" and "Île Noire" on the console as the
# letters they are; a system error text of a French Windows (a locale made
# with localedef in the test's own folder) reads "Accès refusé" there, and
# through a pipe comes as UTF-8, with nothing else on either stream. The
# terminal shows UTF-8, whatever code page the console has. The Wine
# prefix is BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
console_test "$root/tests/game_base" "$@"

cases="$root/tests/cases"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A game folder FOLDER with the catalogue and the folder MODSé of the
# whole-program case CASE.
game_with() {  # game_with FOLDER CASE
  make_game_folder "$build" "$1" &&
    cp "$cases/$2/Ambershore.ini" "$1/" &&
    cp -R "$cases/$2/game/." "$1/"
}

# Runs the launcher in FOLDER in a terminal of its own, with the words
# ENV... in front (environment settings), and plays the first
# modification once the menu is out; the screen then stays for a look.
play_on_console() {  # play_on_console NAME FOLDER ENV...
  local name=$1 folder=$2
  shift 2
  console_session "$name" 120 30 200 "the prompt" \
    "sleep 1; cd '$folder' && env LANG=C.UTF-8 $* wine ambershore.exe; echo \"status \$?\"; sleep 600" \
    -qF "Choice:"
  return 0
}

# Whether the screen shows TEXT within about 20 seconds; says what it
# showed when it does not.
shows() {  # shows WHAT TEXT
  for _ in $(seq 1 200); do
    screen 2> /dev/null | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  fail "$1: the console never showed \"$2\""
  echo "--- screen ---"
  screen
  return 1
}

choose_first() {
  # Wine's console takes the terminal over a moment after the prompt.
  sleep 1
  tmux -L "$socket" send-keys -t play 1 Enter
}

for kind in utf8 the_ansi_code_page; do
  folder="$work/$kind"
  game_with "$folder" "names_beyond_ascii_in_$kind" || exit 1
  play_on_console "$kind" "$folder"
  shows "$kind" "Choice:" &&
    shows "$kind" "1) Café Nuit" &&
    shows "$kind" "2) Île Noire" &&
    choose_first &&
    shows "$kind" "TALVOR.EXE: playing" &&
    shows "$kind" "status 0"
  tmux -L "$socket" kill-server 2> /dev/null
done

# A French Windows's text for ERROR_ACCESS_DENIED: the clean-up's "del
# *.dmo" meets HOLD.DMO, a program that runs meanwhile, which Wine will
# not delete.
locales="$work/locales"
mkdir -p "$locales" &&
  localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" > /dev/null 2>&1 ||
  { echo "FAIL: localedef cannot make fr_FR.UTF-8"; exit 1; }
french=(LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LOCPATH="$locales")
folder="$work/french"
game_with "$folder" names_beyond_ascii_in_utf8 || exit 1
cp "$build/tests/standin_talvor.exe" "$folder/HOLD.DMO" || exit 1
(cd "$folder" && timeout -k 5 120 wine HOLD.DMO _standin-role pause-100 \
  > /dev/null 2>&1) &
holder=$!
trap 'kill "$holder" 2> /dev/null; wait "$holder" 2> /dev/null; cleanup' EXIT
sleep 2
play_on_console french "$folder" "${french[@]}"
shows french "Choice:" && choose_first &&
  shows french "del: HOLD.DMO: Accès refusé"
tmux -L "$socket" kill-server 2> /dev/null
# Through a pipe the same text comes as UTF-8, as the catalogue is.
(cd "$folder" && printf '1\n' |
  run_within 120 env "${french[@]}" wine ambershore.exe \
  > "$work/piped.out" 2> "$work/piped.err")
output_is "through a pipe, standard output" "$work/piped.out" "1) Café Nuit" \
  "2) Île Noire" "3) Next" "Choice: TALVOR.EXE: playing" ||
  fail "through a pipe the menu was not the catalogue's UTF-8"
output_is "through a pipe, standard error" "$work/piped.err" \
  "ambershore: a launch deletes 'HOLD.DMO' (every .dmo file here but the game's DEMO1.DMO to DEMO3.DMO); to keep it, leave the menu and move it out of this folder" \
  "del: HOLD.DMO: Accès refusé" ||
  fail "through a pipe standard error was not the French text in UTF-8 alone"

if [ "$failures" -gt 0 ]; then
  echo "console text: $failures failure(s)"
  exit 1
fi
echo "console text: passed"
