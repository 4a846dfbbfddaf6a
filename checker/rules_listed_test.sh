#!/usr/bin/env bash
# The guide's table of rules says what --list-rules says: each rule, in the
# same order, with the same severity and explanation, and no other.
#
#   rules_listed_test.sh CHECKER GUIDE
set -u
checker=$1
guide=$2
listed=$("$checker" --list-rules | tr -d '\r' |
  sed -E 's/^([^ ]+) +([^ ]+) +(.*)$/| `\1` | \2 | \3 |/') || exit 1
# The table's rows in the guide's section of rules: those whose first cell
# is a rule's name.
documented=$(sed -n "/^## The checker's rules\$/,/^## /p" "$guide" |
  grep -E '^\| `[a-z0-9-]+` \| ')
if [ -z "$listed" ] || [ "$listed" != "$documented" ]; then
  echo "the rules of $guide differ from --list-rules:"
  diff <(printf '%s\n' "$documented") <(printf '%s\n' "$listed")
  exit 1
fi
echo "all $(printf '%s\n' "$listed" | wc -l) rules listed in $guide"
