#!/usr/bin/env bash
# A menu longer than Wine's console, shown a page at a time, in a terminal
# (the only place where Wine gives a program a console whose window has a
# size); tests/terminal/paging_session.sh says what is played.
#
#   run_paging.sh BUILD_DIR
#
# The Wine prefix is BUILD_DIR/wineprefix, prepared by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
console_game_test "$@"

launch="sleep 1; wine ambershore.exe"
resize=no
keys_delay=1
source "$root/tests/terminal/paging_session.sh"
echo "paging under Wine: passed"
