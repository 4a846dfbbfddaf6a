# The menu of 200 modifications in a terminal of 80 columns and 25 rows,
# where it does not fit: it shows a page at a time. Sourced by
# run_paging.sh (Linux) and tests/windows/run_paging.sh (Wine), after
# terminal_session.sh, with:
#   $game        a game folder whose game and archive tool are the stand-ins
#   $launch      the command that starts the launcher there
#   $keys_delay  seconds to wait after a prompt before typing (Wine's
#                console takes the terminal over a moment after it)
#   $resize      yes to resize the terminal under way; Wine's console
#                keeps the size it was made with, so its window never
#                changes (seen: its pages stay 20 entries long)
# Each step compares the whole screen, read with capture-pane, with the
# one a player must see.

# 200 entries, each with a con file of its own, so that the game's command
# line tells which one was launched.
{
  printf '[Settings]\nMod Directory: MODS/\n\n[Modifications]\n'
  for n in $(seq 1 200); do
    printf 'Name: Mod %d\nType: Episode\nCon: M%d.SCR\nGroup: NIGHT.ARC\n\n' "$n" "$n"
  done
} > "$game/Ambershore.ini"

# The lines of the page FIRST to LAST, then Next and the prompt.
page() {
  seq "$1" "$2" | sed 's/.*/&) Mod &/'
  printf '201) Next\nChoice:\n'
}

# The screen without blanks at the ends of its rows or blank rows below
# its text.
visible() {
  screen | sed -e 's/[[:space:]]*$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# Waits until the screen is EXPECTED, for at most about 20 seconds; says
# what differs after that.
expect_screen() {  # expect_screen WHAT EXPECTED
  for _ in $(seq 1 200); do
    [ "$(visible)" = "$2" ] && return 0
    sleep 0.1
  done
  echo "FAIL: $1: the screen differs (expected, then actual):"
  diff -u <(printf '%s\n' "$2") <(visible)
  exit 1
}

answer() {
  sleep "$keys_delay"
  tmux -L "$socket" send-keys -t play "$1" Enter
}

error_above() { printf '\nERROR: Invalid selection.\n\n'; }

tmux -L "$socket" -f /dev/null new-session -d -s play -x 80 -y 25 \
  "cd '$game' && $launch; echo \"[launcher ended with status \$?]\"; sleep 600"

# Three rows for an error message, two for Next and the prompt: 20 entries.
expect_screen "the first page" "$(page 1 20)"
answer 201
expect_screen "Next: the second page" \
  "$(printf '201) Next\nChoice: 201\n\n'; page 21 40)"
answer abc
expect_screen "a wrong answer: the same page" "$(error_above; page 21 40)"
for first in 41 61 81 101 121 141 161 181; do
  answer 201
  expect_screen "Next: the page from $first" \
    "$(printf '201) Next\nChoice: 201\n\n'; page "$first" $((first + 19)))"
done
answer 201
expect_screen "Next after the last page: the first" \
  "$(printf '201) Next\nChoice: 201\n\n'; page 1 20)"

if [ "$resize" = yes ]; then
  # Ten rows fewer: ten entries a page, from where the page began.
  tmux -L "$socket" resize-window -t play -x 80 -y 15
  answer 0
  expect_screen "resized: the same page, shorter" "$(error_above; page 1 10)"
  answer 201
  expect_screen "resized: Next" \
    "$(printf '201) Next\nChoice: 201\n\n'; page 11 20)"
fi

# A number of another page launches that one.
answer 157
wait_for "[launcher ended with status 0]"
grep -qxF '  arg [/xMODS/M157.SCR]' "$game/_standin.log" || {
  echo "FAIL: the answer 157 did not launch Mod 157; the stand-ins saw:"
  cat "$game/_standin.log"
  exit 1
}
