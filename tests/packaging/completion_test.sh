#!/bin/bash
# The bash completion of kelvoru-cli: each row is a command line typed up to the cursor and
# the words the completion must offer there, sorted ("" for none). DIR stands for a fixture
# directory holding the folders alpha and beta and the file gamma. The commands and options
# expected come from the program's own --help (in English).
# Usage: completion_test.sh COMPLETION_SCRIPT KELVORU_CLI
set -u
source "$1"

help=$(LC_ALL=en_US.UTF-8 LANGUAGE= "$2" --help) || { echo "FAIL: $2 --help"; exit 1; }
# The command lines: from "Commands:" to the first empty line; "  name [ARGUMENT]  help".
command_lines=$(awk '/^Commands:$/ { on = 1; next } on && /^$/ { exit } on' <<<"$help")
commands=$(awk '{ print $1 }' <<<"$command_lines" | tr '\n' ' ')
size_commands=$(awk '$2 == "SIZE" || $2 == "[SIZE]" { print $1 }' <<<"$command_lines")
file_commands=$(awk '$2 == "[FILE]" { print $1 }' <<<"$command_lines")
# The option lines: "  --name VALUE  help" or "  -h, --name  help"; the long names.
option_lines=$(grep -E '^  -' <<<"$help" | cut -c1-20)
options=$(grep -oE -- '--[a-z]*' <<<"$option_lines" | tr '\n' ' ')
value_options=$(awk '$NF !~ /^-/ { print $(NF - 1) }' <<<"$option_lines")
[[ -n $commands && -n $size_commands && -n $file_commands && $options == *--dir* ]] ||
  { echo "FAIL: no commands or options read from --help"; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/alpha" "$dir/beta"
touch "$dir/gamma"

sizes="0 1 10 11 12 13 131072 134217728 14 16384 16777216 2 2097152 262144 268435456 3 32768
33554432 4 4194304 5 524288 6 65536 67108864 7 8 8388608 9 1048576"
sizes=$(tr ' \n' '\n\n' <<<"$sizes" | sort | tr '\n' ' ')

failures=0
# check LINE EXPECTED: completes LINE (words split at blanks; a trailing blank starts an
# empty word, as after pressing space) and compares the offered words with EXPECTED.
check() {
  local line=$1 expected=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kelvoru_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
  expected=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort | tr '\n' ' ')
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line': offered [$got], expected [$expected]"
    failures=$((failures + 1))
  fi
}

check "kelvoru-cli " "$commands"
check "kelvoru-cli re" "$(tr ' ' '\n' <<<"$commands" | grep '^re')"
check "kelvoru-cli --threads 2 --dir /tmp c" "compute"
check "kelvoru-cli --" "$options"
check "kelvoru-cli compute --t" "--threads"
check "kelvoru-cli compute " "$sizes"
check "kelvoru-cli compute 2684" "268435456"
check "kelvoru-cli compute 1" "1 10 11 12 13 14 131072 134217728 16384 16777216 1048576"
check "kelvoru-cli --dir $dir --threads 1 compute 65" "65536"
check "kelvoru-cli --dir = $dir compute 8" "8 8388608"
check "kelvoru-cli -- compute 4" "4 4194304"
check "kelvoru-cli compute 6 " ""
check "kelvoru-cli records " ""
check "kelvoru-cli stress --runs 5 " "$sizes"
check "kelvoru-cli history 3" "3 32768 33554432"
check "kelvoru-cli stress --minutes " ""
check "kelvoru-cli report " ""
check "kelvoru-cli explain --json " ""
check "kelvoru-cli --threads " ""
check "kelvoru-cli --dir $dir/" "$dir/alpha $dir/beta"
check "kelvoru-cli compute 0 --dir $dir/a" "$dir/alpha"
check "kelvoru-cli --dir = $dir/b" "$dir/beta"
check "kelvoru-cli --dir=$dir/b" "--dir=$dir/beta"
check "kelvoru-cli verify $dir/g" "$dir/gamma"
check "kelvoru-cli verify $dir/gamma " ""
for command in $size_commands; do
  check "kelvoru-cli $command " "$sizes"
  check "kelvoru-cli $command 0 " ""
done
for command in $file_commands; do check "kelvoru-cli $command $dir/g" "$dir/gamma"; done
for option in $value_options; do
  [[ $option == --dir ]] || check "kelvoru-cli $option " ""
  check "kelvoru-cli $option x " "$commands"
done

# The sizes come in numeric order, indices first, and the shell is told not to sort them.
compopt_options=""
compopt() { compopt_options+=" $*"; }
COMP_WORDS=(kelvoru-cli compute "")
COMP_CWORD=2
_kelvoru_cli
unset -f compopt
ordered="0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 16384 32768 65536 131072 262144 524288 1048576"
ordered+=" 2097152 4194304 8388608 16777216 33554432 67108864 134217728 268435456"
if [[ "${COMPREPLY[*]}" != "$ordered" || $compopt_options != *"-o nosort"* ]]; then
  echo "FAIL: sizes offered as [${COMPREPLY[*]}] with compopt [$compopt_options]"
  failures=$((failures + 1))
fi

((failures == 0)) || exit 1
echo "completion: all rows pass"
