#!/usr/bin/env bash
# Tests the packages that make_dist.sh wrote:
#
#   test_dist.sh DIST_DIR
#
#   - the zip: its files, their Windows line ends, the sample
#     Ambershore.ini against the README's example, the players' README.txt
#     no wider than 78 columns; its ambershore.exe run under Wine on a copy
#     of the demo folder, the launch's commands going through Wine's
#     cmd.exe, and its ambershore-check.exe on the same folder;
#   - the tar.gz: the same tree as "cmake --install" of the release build,
#     and the players' README at its top;
#   - the tar.gz and the .deb: the players' README as their README, the
#     sample Ambershore.ini under share/doc/ambershore/examples/, and no
#     developers' README;
#   - the .deb, extracted with dpkg-deb -x: its launcher through a
#     whole-program case of tests/cases/, its checker on the demo folder,
#     and lintian, which must report nothing, pedantic tags included;
#   - one version everywhere: project() in CMakeLists.txt, the three file
#     names, the deb's control file, --version of both checkers and the
#     version resources of both Windows programs.
#
# The demo folder's TALVOR.EXE and QUILLBOX.EXE are shell scripts, which
# Wine starts without waiting for them; under Wine the Windows builds of
# the test stand-ins take their place. The stand-ins are built in
# build/test-dist, which also keeps the Wine prefix, with JOBS compilers at
# a time (from the environment; default: the cores). Needs wine, unzip,
# lintian, dpkg-dev and g++-mingw-w64-x86-64 (Debian); Wine never opens
# a window and never reads the terminal, so this runs as root without a
# display. Ends with status 0 when everything passed.
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/cmake/wine-prefix.sh"
fixed_wine_layout "$0" "$@"
dist=$(cd "$1" && pwd) || exit 2
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
state="$root/build/test-dist"

for tool in cmake unzip tar dpkg-deb lintian wine wineserver wineboot perl \
            timeout x86_64-w64-mingw32-windres x86_64-w64-mingw32-g++-posix; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is missing (Debian: unzip lintian dpkg-dev wine" \
      "g++-mingw-w64-x86-64)" >&2
    exit 2
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...: a failing command is a failure
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

work=$(mktemp -d)
use_wine_prefix "$state/wineprefix"
cleanup() {
  stop_wine
  rm -rf "$work"
}
trap cleanup EXIT

# --- the version and the file names ----------------------------------------
version=$(sed -n 's/^project(Ambershore VERSION \([0-9][0-9.]*\)[ )].*/\1/p' \
  "$root/CMakeLists.txt")
if [ -z "$version" ]; then
  echo "no version in project() of CMakeLists.txt" >&2
  exit 1
fi
echo "== version $version, packages in $dist"
zip="$dist/ambershore-$version-windows-x86_64.zip"
tgz="$dist/ambershore-$version-linux-x86_64.tar.gz"
deb="$dist/ambershore_${version}_amd64.deb"
expected_names=$(printf '%s\n' "$(basename "$zip")" "$(basename "$tgz")" \
  "$(basename "$deb")" | LC_ALL=C sort)
actual_names=$(cd "$dist" && ls -1 | LC_ALL=C sort)
if [ "$actual_names" != "$expected_names" ]; then
  fail "the packages are not the three of version $version:"
  diff <(echo "$expected_names") <(echo "$actual_names")
  exit 1
fi
echo "ok: three packages named with version $version"

# Every line of FILE ends in CR LF, and there is at least one.
has_windows_line_ends() {
  [ -s "$1" ] && perl -ne 'exit 1 unless /\r\n\z/; END { exit 0 }' "$1"
}

# The example of the README's section on the configuration file: its
# indented block, without the indent.
readme_example() {
  awk '/^## The configuration file/ { inside = 1; next }
       inside && /^    / { print substr($0, 5); next }
       inside && /^$/ { print; next }
       inside { exit }' "$root/README.md" |
    perl -0pe 's/\A\n+//; s/\n+\z/\n/'
}

# --- the stand-ins ------------------------------------------------------------
# Built from this source tree, like the whole-program cases' own.
build_standins() {  # build_standins BUILD_DIR PRESET
  local build=$1
  (cd "$root" && cmake --preset "$2" -B "$build") \
    < /dev/null > "$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" --target standin_talvor \
      standin_quillbox standin_list < /dev/null >> "$build.log" 2>&1
}
mkdir -p "$state"
echo "== build the stand-ins in $state"
if ! build_standins "$state/standins-linux" default ||
   ! build_standins "$state/standins-windows" windows; then
  cat "$state"/standins-*.log >&2
  echo "the stand-ins could not be built" >&2
  exit 1
fi

# --- the zip ----------------------------------------------------------------
echo "== the Windows zip"
top=ambershore-$version-windows-x86_64
zip_files=$(printf '%s\n' Ambershore.ini LICENSE.txt README.txt \
  catalogue-format.txt ambershore-check.exe ambershore.exe | LC_ALL=C sort)
listed=$(unzip -Z1 "$zip" | sed -n "s|^$top/||p" | grep -v '^$' | LC_ALL=C sort)
check "the zip holds $top/ with the programs and the player's texts" \
  test "$listed" = "$zip_files"
unzip -q -d "$work/zip" "$zip" || fail "unzip failed"
unpacked="$work/zip/$top"
for text in Ambershore.ini LICENSE.txt README.txt catalogue-format.txt; do
  check "$text has Windows line ends" has_windows_line_ends "$unpacked/$text"
done
check "catalogue-format.txt is the guide, docs/catalogue-format.md" \
  cmp -s <(tr -d '\r' < "$unpacked/catalogue-format.txt") \
    "$root/docs/catalogue-format.md"
check "README.txt names catalogue-format.txt" \
  grep -qF catalogue-format.txt "$unpacked/README.txt"
check "Ambershore.ini is the README's example" \
  cmp -s <(tr -d '\r' < "$unpacked/Ambershore.ini") <(readme_example)
check "LICENSE.txt is LICENSE" \
  cmp -s <(tr -d '\r' < "$unpacked/LICENSE.txt") "$root/LICENSE"
check "README.txt names version $version" \
  grep -q "^Ambershore $version:" "$unpacked/README.txt"
for topic in TEMP_DMO 'After a crash' ambershore-check --restore \
             '--launch "Night Shift"' 'Start in' Ctrl-Z \
             'ERROR: Another launch is running in this folder.'; do
  check "README.txt speaks of $topic" grep -qF -e "$topic" "$unpacked/README.txt"
done
# A player reads it in Notepad or a console of 80 columns.
wide=$(tr -d '\r' < "$unpacked/README.txt" |
  awk 'length($0) > 78 { printf "%d (%d columns) ", NR, length($0) }')
check "no line of README.txt is wider than 78 columns${wide:+ (lines $wide)}" \
  test -z "$wide"
# The players' README of the Linux packages, README.txt's own text.
players_readme=$work/players-readme
tr -d '\r' < "$unpacked/README.txt" > "$players_readme"
sample_ini=$unpacked/Ambershore.ini
# The Linux packages' sample: the zip's, but for its Linux path.
linux_sample_ini=$root/packaging/linux/Ambershore.ini
check "the Linux sample Ambershore.ini differs from the zip's in its path only" \
  cmp -s <(tr -d '\r' < "$sample_ini" | sed 's|^Mod Directory: .*||') \
    <(sed 's|^Mod Directory: .*||' "$linux_sample_ini")

# The version resource as windres reads it back from the program.
for program in ambershore ambershore-check; do
  resource=$(x86_64-w64-mingw32-windres -i "$unpacked/$program.exe" -O rc \
    2> "$work/windres.err") || { cat "$work/windres.err"; resource=; }
  numeric=$(echo "$version" | tr . ,)
  check "$program.exe: FILEVERSION $version" \
    grep -q "FILEVERSION ${numeric//,/, }, 0\$" <<< "$resource"
  for field in FileVersion ProductVersion; do
    check "$program.exe: $field $version" \
      grep -qF "VALUE \"$field\", \"$version\"" <<< "$resource"
  done
  for field in ProductName FileDescription LegalCopyright Comments; do
    check "$program.exe: $field" grep -q "VALUE \"$field\", \"..*\"" <<< "$resource"
  done
  check "$program.exe: the MIT licence" grep -q '"Comments", ".*MIT' <<< "$resource"
done

prepare_wine_prefix "$state/wineboot.log" || exit 1

# A copy of the demo folder with the zip's programs in it, as a player
# installs them, and the Windows stand-ins as the game and the archive tool.
wingame="$work/wingame"
cp -R "$root/demo" "$wingame"
cp "$unpacked/ambershore.exe" "$unpacked/ambershore-check.exe" "$wingame/"
cp "$state/standins-windows/tests/standin_talvor.exe" "$wingame/TALVOR.EXE"
cp "$state/standins-windows/tests/standin_quillbox.exe" "$wingame/QUILLBOX.EXE"

wine_in_game() {  # wine_in_game INPUT OUTPUT PROGRAM [ARGUMENTS...]
  local input=$1 output=$2
  shift 2
  (cd "$wingame" && timeout -k 10 300 wine "$@" < "$input" > "$output" \
    2> "$output.err")
  local status=$?
  perl -pi -e 's/\r\n\z/\n/' "$output" "$output.err"
  return $status
}

# The demo's second modification, Night Shift, takes DEMO1.DMO from
# MODS/NIGHT.ARC.
echo 2 > "$work/answer"
wine_in_game "$work/answer" "$work/win.out" ambershore.exe
status=$?
check "ambershore.exe under Wine ends with status 0 (was $status)" test "$status" = 0
check "ambershore.exe reports the demo's broken block" \
  grep -q "^ERROR: Invalid mod detected\." "$work/win.out"
check "ambershore.exe offers Night Shift as 2" grep -qx "2) Night Shift" "$work/win.out"
check "ambershore.exe started the game" grep -q "TALVOR.EXE: playing" "$work/win.out"
log="$wingame/_standin.log"
check "the archive tool extracted DEMO1.DMO from MODS/NIGHT.ARC" \
  perl -0ne 'exit 1 unless /^QUILLBOX\.EXE\n  arg \[MODS\/NIGHT\.ARC\]\n  arg \[\*\.dmo\]\n  extracted DEMO1\.DMO\n/m' "$log"
check "the game ran with the archive and saw the game's demos set aside" \
  perl -0ne 'exit 1 unless /^TALVOR\.EXE\n  arg \[\/gMODS\/NIGHT\.ARC\]\n  saw\n(  .*\n)*  DEMO1\.TEMP_DMO = /m' "$log"
for demo in DEMO1.DMO DEMO2.DMO DEMO3.DMO; do
  check "$demo is the game's own again" cmp -s "$root/demo/$demo" "$wingame/$demo"
done
left=$(cd "$wingame" && ls | grep -i -e '\.dmo$' -e '\.temp_dmo$' | LC_ALL=C sort | tr '\n' ' ')
check "no other demo file is left (found: $left)" \
  test "$left" = "DEMO1.DMO DEMO2.DMO DEMO3.DMO "
rm -f "$log"

# The shortcut's target as README.txt gives it, without the menu.
wine_in_game /dev/null "$work/winlaunch.out" ambershore.exe --launch "Night Shift"
status=$?
check "ambershore.exe --launch \"Night Shift\" ends with status 0 (was $status)" \
  test "$status" = 0
check "ambershore.exe --launch shows no menu" \
  test -z "$(grep -e '^Choice:' -e '^1) ' "$work/winlaunch.out")"
check "ambershore.exe --launch \"Night Shift\" extracted MODS/NIGHT.ARC" \
  grep -q '^  arg \[MODS/NIGHT\.ARC\]$' "$log"
for demo in DEMO1.DMO DEMO2.DMO DEMO3.DMO; do
  check "$demo is the game's own again after --launch" \
    cmp -s "$root/demo/$demo" "$wingame/$demo"
done
rm -f "$log"

# Wine's own status for a program it cannot find would pass for the
# checker's 1.
if [ -f "$wingame/ambershore-check.exe" ]; then
  wine_in_game /dev/null "$work/wincheck.out" ambershore-check.exe
  status=$?
else
  status=missing
  : > "$work/wincheck.out"
fi
check "ambershore-check.exe finds the demo's error (status $status, 1 expected)" \
  test "$status" = 1
check "ambershore-check.exe names the broken block's line" \
  grep -q "^Ambershore.ini:17:1: error: " "$work/wincheck.out"
wine_in_game /dev/null "$work/winversion.out" ambershore-check.exe --version
check "ambershore-check.exe --version says $version" \
  grep -qw "$version" "$work/winversion.out"

# --- the tar.gz -------------------------------------------------------------
echo "== the Linux tar.gz"
top=ambershore-$version-linux-x86_64
tar_files=$(tar -tzf "$tgz" | grep -v '/$' | LC_ALL=C sort)
if [ -d "$root/build/dist-linux" ]; then
  cmake --install "$root/build/dist-linux" --prefix "$work/installed/$top" \
    > /dev/null
  installed=$(cd "$work/installed" && find "$top" -type f | LC_ALL=C sort)
  check "the tar.gz holds the install tree of build/dist-linux and README" \
    test "$tar_files" = "$(printf '%s\n' "$installed" "$top/README" |
                           LC_ALL=C sort)"
else
  fail "build/dist-linux is missing: run make dist first"
fi
for file in README bin/ambershore bin/ambershore-check \
            share/man/man6/ambershore.6 share/man/man1/ambershore-check.1 \
            share/doc/ambershore/README share/doc/ambershore/CHANGELOG.md \
            share/doc/ambershore/LICENSE \
            share/doc/ambershore/catalogue-format.md \
            share/doc/ambershore/examples/Ambershore.ini; do
  check "the tar.gz holds $file" grep -qx "$top/$file" <<< "$tar_files"
done
check "the tar.gz holds no developers' README" \
  test -z "$(grep '/README\.md$' <<< "$tar_files")"
tar -xzf "$tgz" -C "$work" || fail "tar -x failed"
for readme in README share/doc/ambershore/README; do
  check "the tar.gz's $readme is the players' README.txt, with Unix line ends" \
    cmp -s "$work/$top/$readme" "$players_readme"
done
check "the tar.gz's sample Ambershore.ini is the Linux one" \
  cmp -s "$work/$top/share/doc/ambershore/examples/Ambershore.ini" \
  "$linux_sample_ini"

# --- the .deb ---------------------------------------------------------------
echo "== the Debian package"
field() { dpkg-deb -f "$deb" "$1"; }
check "the control file's Version is $version" test "$(field Version)" = "$version"
check "the control file's Package is ambershore" test "$(field Package)" = ambershore
check "the control file's Architecture is amd64" test "$(field Architecture)" = amd64
check "Depends names the C and C++ libraries ($(field Depends))" \
  grep -q 'libc6 (>= .*libstdc++6' <<< "$(field Depends)"
extracted="$work/deb"
dpkg-deb -x "$deb" "$extracted" || fail "dpkg-deb -x failed"
doc="$extracted/usr/share/doc/ambershore"
for file in usr/bin/ambershore usr/bin/ambershore-check \
            usr/share/man/man6/ambershore.6.gz \
            usr/share/man/man1/ambershore-check.1.gz \
            usr/share/doc/ambershore/copyright \
            usr/share/doc/ambershore/changelog.gz \
            usr/share/doc/ambershore/examples/Ambershore.ini; do
  check "the .deb holds /$file" test -f "$extracted/$file"
done
# Debian compresses a document of more than 4 KiB.
deb_readme=$doc/README
[ -f "$deb_readme.gz" ] && deb_readme=$work/deb-readme &&
  gzip -dc "$doc/README.gz" > "$deb_readme"
check "the .deb's README is the players' README.txt, with Unix line ends" \
  cmp -s "$deb_readme" "$players_readme"
check "the .deb holds no developers' README" \
  test -z "$(find "$doc" -name 'README.md*')"
check "the .deb's sample Ambershore.ini is the Linux one" \
  cmp -s "$doc/examples/Ambershore.ini" "$linux_sample_ini"
check "the copyright file is machine-readable" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright"
check "changelog.gz begins with version $version" \
  test "$(gzip -dc "$doc/changelog.gz" | head -n 1)" = \
  "ambershore ($version) unstable; urgency=medium"
for program in ambershore ambershore-check; do
  if sections=$(readelf -S "$extracted/usr/bin/$program"); then
    check "/usr/bin/$program is stripped" \
      test -z "$(grep -w '\.symtab' <<< "$sections")"
  else
    fail "readelf cannot read /usr/bin/$program"
  fi
done

case_dir="$root/tests/cases/launch_with_con_file"
check "the .deb's launcher passes the case $(basename "$case_dir")" \
  bash "$root/tests/run_case.sh" "$case_dir" \
    "$state/standins-linux/tests/standin_talvor" \
    "$state/standins-linux/tests/standin_quillbox" \
    "$state/standins-linux/tests/standin_list" \
    "$extracted/usr/bin/ambershore"

game="$work/game"
cp -R "$root/demo" "$game"
(cd "$game" && timeout -k 5 60 "$extracted/usr/bin/ambershore-check" \
  < /dev/null > "$work/check.out" 2>&1)
status=$?
check "the .deb's ambershore-check finds the demo's error (status $status, 1 expected)" \
  test "$status" = 1
check "the .deb's ambershore-check names the broken block's line" \
  grep -q "^Ambershore.ini:17:1: error: " "$work/check.out"
# The Linux sample in the demo folder, which holds its files, is clean; the
# zip's, with its Windows path, names a file that a launch here would not
# find.
cp "$linux_sample_ini" "$game/Ambershore.ini"
(cd "$game" && timeout -k 5 60 "$extracted/usr/bin/ambershore-check" \
  < /dev/null > "$work/sample.out" 2>&1)
status=$?
check "the .deb's checker passes the Linux sample in the demo folder (status $status)" \
  test "$status" = 0
tr -d '\r' < "$sample_ini" > "$game/Ambershore.ini"
(cd "$game" && timeout -k 5 60 "$extracted/usr/bin/ambershore-check" \
  < /dev/null > "$work/sample.out" 2>&1)
status=$?
check "the .deb's checker fails the zip's sample (status $status, 1 expected)" \
  test "$status" = 1
check "the .deb's checker names the zip's sample's missing archive" \
  grep -qF "error: the archive 'C:\GAMES\MODS\NIGHT.ARC' does not exist" \
    "$work/sample.out"
version_out=$("$extracted/usr/bin/ambershore-check" --version < /dev/null)
check "the .deb's ambershore-check --version says $version ($version_out)" \
  grep -qw "$version" <<< "$version_out"

echo "== lintian"
lintian --info --pedantic --fail-on error "$deb" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' \
  > "$work/lintian.out"
status=${PIPESTATUS[0]}
cat "$work/lintian.out"
check "lintian reports no error" test "$status" = 0
check "lintian reports nothing, pedantic tags included" \
  test ! -s "$work/lintian.out"

if [ "$failures" -gt 0 ]; then
  echo "test-dist: $failures failure(s)"
  exit 1
fi
echo "test-dist: every check passed"
