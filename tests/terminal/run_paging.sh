#!/usr/bin/env bash
# A menu longer than the terminal, shown a page at a time, with the page
# size taken anew at each pass (paging_session.sh says what is played).
#
#   run_paging.sh LAUNCHER TALVOR QUILLBOX GAME_BASE
set -u
launcher=$1
demo_dir=$4

source "$(dirname "$0")/terminal_session.sh"
game="$work/game"
cp "$2" "$game/TALVOR.EXE" && cp "$3" "$game/QUILLBOX.EXE" || exit 1
launch="'$launcher'"
resize=yes
keys_delay=0
source "$(dirname "$0")/paging_session.sh"
echo "paging: passed"
