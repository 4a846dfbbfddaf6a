#!/usr/bin/env bash
# A Shift-JIS catalogue on a Windows whose ANSI code page is 932 (Wine in a
# Japanese locale, made with localedef in the test's own folder): the
# checker splits a path as the programs' C runtime does, letter by letter,
# so that the second byte of "表" (95 5C) is no backslash:
#
#   run_code_page_932.sh BUILD_DIR
#
# the C runtime words' own table test, which is skipped in any other code
# page, passes there; and ambershore-check.exe finds the quote that
# "表" X leaves open, passes "ポ表", whose quotes close, and gives the
# column of the blank after "表表" in letters, with nothing else on either
# stream. The Wine prefix is BUILD_DIR/wineprefix, prepared
# by run_windows_tests.sh.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/windows/game_folder.sh"
windows_test "$@"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

locales="$work/locales"
mkdir -p "$locales" &&
  localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" > /dev/null 2>&1 ||
  { echo "FAIL: localedef cannot make ja_JP.UTF-8"; exit 1; }
japanese=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LOCPATH="$locales")

# The table test, which must run, not be skipped.
(cd "$build/checker" && run_within 120 env "${japanese[@]}" wine checker_test.exe \
  --gtest_filter=CRuntimeWords.ReadLettersOfADoubleByteCodePageWhole \
  > "$work/table.out" 2>&1)
status=$?
tr -d '\r' < "$work/table.out" > "$work/table.txt"
if [ "$status" != 0 ] || ! grep -qx '\[  PASSED  \] 1 test\.' "$work/table.txt" ||
   grep -q 'SKIPPED' "$work/table.txt"; then
  fail "the table test in code page 932 did not pass (status $status):"
  cat "$work/table.txt"
fi

# The whole checker on a game folder with "ポ表" (its name in UTF-8 here,
# which Wine takes as the letters).
folder="$work/game"
make_game_folder "$build" "$folder" || exit 1
cp "$build/checker/ambershore-check.exe" "$folder/" || exit 1
echo archive > "$folder/ポ表"
printf '[Settings]\r\nMod Directory:\r\n\r\n[Modifications]\r\nName: One\r\nType: t\r\nGroup: \x95\x5C" X\r\n\r\nName: Two\r\nType: t\r\nGroup: "\x83\x7C\x95\x5C"\r\n\r\nName: Three\r\nType: t\r\nGroup: \x95\x5C\x95\x5C X\r\n' \
  > "$folder/Ambershore.ini"
(cd "$folder" && run_within 120 env "${japanese[@]}" wine ambershore-check.exe \
  < /dev/null > "$work/check.out" 2> "$work/check.err")
status=$?
output_is "the checker's standard output" "$work/check.out" \
  "Ambershore.ini:7:8: error: the archive path '\\x95\\x5C\" X' opens a double quote that it does not close: the program takes the rest of its command line into the same word [unclosed-quote]" \
  "Ambershore.ini:15:10: error: the archive path '\\x95\\x5C\\x95\\x5C X' holds a blank: the command line passes it to the programs as 2 words; a path without blanks, such as '\\x95\\x5C\\x95\\x5C_X', is passed whole [blank-in-path]" \
  "Ambershore.ini: note: the file is read in this machine's ANSI code page (932), since its bytes are not UTF-8; its letters beyond ASCII read otherwise on a machine with another code page: save it as UTF-8 to keep them [text-encoding]" \
  "3 modifications, 2 errors, 0 warnings" ||
  fail "the checker did not read the Shift-JIS paths letter by letter"
output_is "the checker's standard error" "$work/check.err" ||
  fail "the checker wrote on standard error"
[ "$status" = 1 ] || fail "the checker ended with status $status, not 1"

if [ "$failures" -gt 0 ]; then
  echo "code page 932: $failures failure(s)"
  exit 1
fi
echo "code page 932: passed"
