#!/usr/bin/env bash
# scripts/run-default (make run) against stand-in programs that report where and how they were
# started: the working folder, the fall-back to the terminal when no display answers, and the
# window's exit status (1 from the exit command is no failure). Usage: run_default_test.sh SCRIPT
set -uo pipefail
script=$(realpath "$1")
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0

mkdir -p "$t/build" "$t/home"
printf '#!/bin/sh\necho "cli in $PWD: $*"\nexit "${CLI_STATUS:-0}"\n' > "$t/build/kelvoru-cli"
printf '#!/bin/sh\necho "window in $PWD"\nexit "${WINDOW_STATUS:-0}"\n' > "$t/build/kelvoru"
chmod +x "$t/build/kelvoru-cli" "$t/build/kelvoru"

# check NAME EXPECTED_STATUS EXPECTED_TEXT... -- ENV...: runs the script from $t/checkout with
# the environment ENV (and no display unless ENV names one); each text must be in the output.
check() {
  local name=$1 want=$2
  shift 2
  local texts=()
  while [[ $1 != -- ]]; do texts+=("$1"); shift; done
  shift
  mkdir -p "$t/checkout"
  local out status=0
  out=$(cd "$t/checkout" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$t/home" \
        KELVORU_BUILD_DIR="$t/build" "$@" "$script" 2>&1) || status=$?
  if ((status != want)); then
    echo "FAIL $name: exit status $status, expected $want"$'\n'"$out"; failures=$((failures + 1))
  fi
  for text in "${texts[@]}"; do
    if [[ $out != *"$text"* ]]; then
      echo "FAIL $name: no '$text' in"$'\n'"$out"; failures=$((failures + 1))
    fi
  done
  if [[ -n $(ls -A "$t/checkout") ]]; then
    echo "FAIL $name: files in the checkout"; failures=$((failures + 1))
  fi
}

# A display number that no X server has: no socket and no lock file for it, and no answer there
# (an X server left on any fixed number by something else would otherwise answer).
no_display=
for n in $(seq 97 400); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] &&
     ! timeout 10 xdpyinfo -display ":$n" > /dev/null 2>&1; then
    no_display=:$n
    break
  fi
done
[[ -n $no_display ]] || { echo "FAIL: no free display number in 97-400"; exit 1; }

data=$t/data/kelvoru
check "no display" 0 "results go to $data" "cli in " "--dir $data compute 6" -- \
  XDG_DATA_HOME="$t/data" LC_ALL=en_US.UTF-8
[[ -d $data ]] || { echo "FAIL: $data not made"; failures=$((failures + 1)); }
check "a display that is not there" 0 "the display '$no_display' does not answer" \
  "--dir $data compute 6" -- XDG_DATA_HOME="$t/data" DISPLAY=$no_display LC_ALL=en_US.UTF-8
# Its lines are in the programs' language: Japanese under C and ja locales, English otherwise.
check "Japanese under C" 0 "円周率: ディスプレイ '$no_display' が応答しません" \
  "円周率: 1,048,576 桁を計算します。結果は $data に置きます" -- XDG_DATA_HOME="$t/data" \
  DISPLAY=$no_display LC_ALL=C
check "Japanese under ja" 0 "円周率: 1,048,576 桁を計算します" -- XDG_DATA_HOME="$t/data" \
  LC_ALL= LANG=ja_JP.UTF-8
check "English under de" 0 "kelvoru: computing 1,048,576 digits" -- XDG_DATA_HOME="$t/data" \
  LC_ALL= LANG=de_DE.UTF-8
check "a Wayland socket that is not there" 0 "--dir $data compute 6" -- \
  XDG_DATA_HOME="$t/data" WAYLAND_DISPLAY=wayland-97 XDG_RUNTIME_DIR="$t"
check "a relative XDG_DATA_HOME" 0 "--dir $t/home/.local/share/kelvoru compute 6" -- \
  XDG_DATA_HOME=relative
check "a warning of the terminal run" 1 "compute 6" -- XDG_DATA_HOME="$t/data" CLI_STATUS=1

if command -v xvfb-run > /dev/null && command -v xdpyinfo > /dev/null; then
  # The display of xvfb-run answers: the window opens in the data folder. xvfb-run keeps its
  # authority file in the test's folder (-f): its own temporary folder's removal fails now and
  # then on a loaded machine and would fail the case for a reason that is not the script's.
  check "the window closed" 0 "window in $data" -- XDG_DATA_HOME="$t/data" WINDOW_STATUS=0 \
    xvfb-run -a -f "$t/xauthority"
  check "the exit command" 0 "window in $data" -- XDG_DATA_HOME="$t/data" WINDOW_STATUS=1 \
    xvfb-run -a -f "$t/xauthority"
  check "a window that failed" 134 "window in $data" -- XDG_DATA_HOME="$t/data" \
    WINDOW_STATUS=134 xvfb-run -a -f "$t/xauthority"
  check "a window that lost its display" 129 "window in $data" -- XDG_DATA_HOME="$t/data" \
    WINDOW_STATUS=129 xvfb-run -a -f "$t/xauthority"
else
  echo "xvfb-run or xdpyinfo missing: the window's cases are not run"
fi

((failures == 0)) && echo "all cases passed"
exit $((failures > 0))
