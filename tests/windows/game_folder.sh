# Shared by the Windows suite's terminal tests, which source it: a game
# folder for a Windows build under Wine.
#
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
