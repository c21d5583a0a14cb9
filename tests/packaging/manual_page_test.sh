#!/bin/bash
# The manual pages of kelvoru-cli as man shows them, in English and in Japanese: the sizes table
# as a table (each size's five columns on one line, every column's right edge in one place) and
# the warning prefix of the help in the page's language; man has no warning about either page.
# Each page is in one language (no English heading on a Japanese page, no blank where a
# Japanese line was broken) and names runs.db among its files.
# Usage: manual_page_test.sh BUILD_DIR
set -u
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check PAGE LOCALE PREFIX OTHER_PREFIX
check() {
  local page=$1 locale=$2 prefix=$3 other=$4 text warnings prose ends
  text=$(LC_ALL=$locale MANWIDTH=100 man -l "$page" 2>/dev/null) || { fail "man -l $page"; return; }
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man warns on $page: $warnings"
  grep -qE '^ +6 +1,048,576 +[0-9.]+ s +3\.5 MB +6\.0 MB$' <<<"$text" || fail "$page: no row of size 6"
  grep -qE '^ +14 +268,435,456 +[0-9]+ s +896 MB +1536 MB$' <<<"$text" || fail "$page: no row of size 14"
  # The rows (and the English heading) line up: each field ends in the same column.
  ends=$(grep -E '^ +([0-9]+ +[0-9,]+ |index )' <<<"$text" | awk '{
    line = $0; at = 0; out = ""
    while (match(line, /[^ ]+( [A-Za-z]+)?/)) {  # a field: a value and its unit ("0.6 s")
      at += RSTART + RLENGTH - 1; out = out " " at
      line = substr(line, RSTART + RLENGTH)
    }
    print out
  }' | sort -u)
  [[ $(wc -l <<<"$ends") == 1 ]] || fail "$page: the table's columns do not line up: $ends"
  # The prose with its lines joined, for texts that a line may break.
  prose=$(tr -s ' \n' '  ' <<<"$text")
  # The placeholder after the prefix is the language's own ("<text>", "<文>").
  [[ $prose == *"\"$prefix: <"* ]] || fail "$page: does not name the prefix $prefix"
  [[ $prose != *"\"$other: <"* ]] || fail "$page: names the other language's prefix $other"
}

# one_language PAGE LOCALE: no heading of the other language, runs.db under the files.
one_language() {
  local page=$1 locale=$2 text files
  [[ -f $page ]] || return 0  # the window's pages exist only in a build with the window
  text=$(LC_ALL=$locale MANWIDTH=100 man -l "$page" 2>/dev/null) || { fail "man -l $page"; return; }
  if [[ $locale == ja* ]]; then
    grep -qE '^(NAME|SYNOPSIS|DESCRIPTION|OPTIONS|FILES|EXAMPLES|NOTES|SEE ALSO|COPYRIGHT)$' \
      <<<"$text" && fail "$page: an English heading"
    [[ $(tr -d '\n' <<<"$text") != *"作業 フォルダ"* ]] || fail "$page: a blank inside a Japanese word"
    files=$(sed -n '/^ファイル$/,/^[^ ]/p' <<<"$text")
  else
    files=$(sed -n '/^FILES$/,/^[A-Z]/p' <<<"$text")
  fi
  [[ $files == *runs.db* ]] || fail "$page: runs.db is not among the files"
}

for program in kelvoru-cli kelvoru; do
  one_language "$1/packaging/man1/$program.1.gz" C.UTF-8
  one_language "$1/packaging/ja/man1/$program.1.gz" ja_JP.UTF-8
done

check "$1/packaging/man1/kelvoru-cli.1.gz" C.UTF-8 kelvoru 円周率
check "$1/packaging/ja/man1/kelvoru-cli.1.gz" ja_JP.UTF-8 円周率 kelvoru
((failures == 0)) || exit 1
echo "manual pages: all rows pass"
