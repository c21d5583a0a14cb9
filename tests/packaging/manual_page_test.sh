#!/bin/bash
# The manual page of kelvoru-cli as man shows it: the sizes table as a table (each size's five
# columns on one line, under their heading) and the warning prefix of the English help.
# Usage: manual_page_test.sh BUILD_DIR
set -u
page=$1/packaging/kelvoru-cli.1.gz
text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$page" 2>&1) || { echo "FAIL: man -l $page"; exit 1; }
failures=0
expect() {  # expect REGEX WHAT: a line of the page matches REGEX
  if ! grep -qE "$1" <<<"$text"; then
    echo "FAIL: no line shows $2"
    failures=$((failures + 1))
  fi
}
expect '^ +index +digits +time +memory +disk$' "the table's heading"
expect '^ +0 +16,384 +0\.04 s +0\.1 MB +0\.1 MB$' "size 0 as a row"
expect '^ +6 +1,048,576 +0\.6 s +3\.5 MB +6\.0 MB$' "size 6 as a row"
expect '^ +14 +268,435,456 +[0-9]+ s +896 MB +1536 MB$' "size 14 as a row"
# The columns line up: in the heading and every row, each of the five fields ends in the same
# column (the table is right-aligned).
ends=$(grep -E '^ +(index|[0-9]+) +[0-9,]+|^ +index ' <<<"$text" | awk '{
  line = $0; at = 0; out = ""
  while (match(line, /[^ ]+( [A-Za-z]+)?/)) {  # a field: a value and its unit ("0.6 s")
    at += RSTART + RLENGTH - 1; out = out " " at
    line = substr(line, RSTART + RLENGTH)
  }
  print out
}' | sort -u)
if [[ $(wc -l <<<"$ends") != 1 ]]; then
  echo "FAIL: the table's columns do not line up: $ends"
  failures=$((failures + 1))
fi
# The prose, its lines joined, for texts that a line may break.
prose=$(tr -s ' \n' '  ' <<<"$text")
if [[ $prose != *'"kelvoru: <text>"'* ]]; then
  echo "FAIL: the page does not name the English warning prefix"
  failures=$((failures + 1))
fi
if [[ $prose == *'円周率: <text>'* ]]; then
  echo "FAIL: the English page names the Japanese prefix"
  failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "manual page: all rows pass"
