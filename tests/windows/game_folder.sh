# Shared by the Windows suite's own tests, which source it: the start of a
# test, a game folder for a Windows build under Wine, and a program on
# Wine's console in a terminal.
#
#   windows_test "$@"                   the start of a test that takes
#                                       BUILD_DIR alone: the usage check,
#                                       use_windows_build, and a fresh
#                                       folder $work, removed at the end
#   console_test DEMO_DIR "$@"          the same, with a terminal of the
#                                       test's own and a copy of DEMO_DIR
#                                       in $work/game (terminal_session.sh
#                                       of tests/terminal); $first_socket
#                                       names its first tmux server
#   console_game_test "$@"              console_test with the game folder
#                                       of make_game_folder in $game
#   console_session NAME WIDTH HEIGHT TENTHS WHAT COMMAND GREP_ARGS...
#                                       COMMAND in the session "play" of a
#                                       tmux server of its own, WIDTH by
#                                       HEIGHT, until a line of the screen
#                                       answers grep GREP_ARGS (WHAT names
#                                       it), for at most TENTHS tenths of a
#                                       second; 0 when one does, 1 when the
#                                       session runs on without, 2 when the
#                                       server ended before it three times
#   use_windows_build BUILD_DIR         $build, the build's absolute path,
#                                       and its Wine prefix, made by
#                                       run_windows_tests.sh, in use
#   make_game_folder BUILD_DIR FOLDER   tests/game_base, the Windows
#                                       stand-ins as TALVOR.EXE and
#                                       QUILLBOX.EXE, and ambershore.exe
#   game_folder_is_restored FOLDER      whether the folder holds the game's
#                                       three demo files as they were, and
#                                       no other demo file; says what
#                                       differs
#   output_is WHAT FILE [LINE...]       whether FILE, a captured stream of
#                                       a Windows program with its CR LF
#                                       line ends taken back to LF, is
#                                       exactly the LINEs, each ended
#                                       (none: empty); says how it differs

source "$(dirname "${BASH_SOURCE[0]}")/../../cmake/wine-prefix.sh"

use_windows_build() {
  build=$(cd "$1" && pwd) || exit 2
  use_wine_prefix "$build/wineprefix"
}

build_argument() {
  [ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
  use_windows_build "$1"
}

windows_test() {
  build_argument "$@"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

console_test() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  demo_dir=$1
  shift
  build_argument "$@"
  source "$root/tests/terminal/terminal_session.sh"
  first_socket=$socket
}

console_game_test() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  console_test "$root/tests/game_base" "$@"
  game="$work/game"
  make_game_folder "$build" "$game" || exit 1
}

console_session() {
  local name=$1 width=$2 height=$3 tenths=$4 what=$5 program_line=$6 try
  shift 6
  # A server of its own for each try: a server on the socket of one just
  # killed, or one that Wine's console speaks to as the session is made, has
  # been seen to end at once ("server exited unexpectedly").
  for try in 1 2 3; do
    socket="$first_socket-$name-$try"
    tmux -L "$socket" -f /dev/null new-session -d -s play -x "$width" \
      -y "$height" "$program_line"
    for _ in $(seq 1 "$tenths"); do
      screen 2> /dev/null | grep "$@" && return 0
      tmux -L "$socket" has-session -t play 2> /dev/null || break
      sleep 0.1
    done
    tmux -L "$socket" has-session -t play 2> /dev/null && return 1
    echo "tmux's server ended before $what (try $try); trying again"
  done
  return 2
}

make_game_folder() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  mkdir -p "$2" && cp -R "$root/tests/game_base/." "$2/" &&
    cp "$1/tests/standin_talvor.exe" "$2/TALVOR.EXE" &&
    cp "$1/tests/standin_quillbox.exe" "$2/QUILLBOX.EXE" &&
    cp "$1/launcher/ambershore.exe" "$2/ambershore.exe"
}

game_folder_is_restored() {
  local n content left
  for n in 1 2 3; do
    content=$(cat "$1/DEMO$n.DMO" 2>/dev/null) || content="(missing)"
    if [ "$content" != "game demo $n" ]; then
      echo "DEMO$n.DMO: $content"
      return 1
    fi
  done
  left=$(cd "$1" && ls | grep -ivE '^(DEMO[123]\.DMO|Ambershore\.ini|MODS|TALVOR\.CFG|TALVOR\.EXE|QUILLBOX\.EXE|ambershore\.exe|_standin.*)$')
  if [ -n "$left" ]; then
    echo "left in the folder:" $left
    return 1
  fi
}

output_is() {
  local what=$1 file=$2
  shift 2
  local expected actual
  expected=$(mktemp) && actual=$(mktemp) || return 1
  [ $# -eq 0 ] || printf '%s\n' "$@" > "$expected"
  perl -pe 's/\r\n\z/\n/' "$file" > "$actual"
  if ! cmp -s "$expected" "$actual"; then
    echo "$what differs (expected, then actual):"
    diff -u "$expected" "$actual"
    rm -f "$expected" "$actual"
    return 1
  fi
  rm -f "$expected" "$actual"
}
