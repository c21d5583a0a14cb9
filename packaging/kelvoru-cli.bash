# bash completion for kelvoru-cli: its commands and options anywhere on the line (options may
# stand before or after the command), the fifteen sizes after compute, history and stress (list
# indices 0-14, then digit counts 16384 ... 268435456, in numeric order), directories after
# --dir, files after verify.
# Needs nothing of the bash-completion package, so a shell may also source it directly.

_kelvoru_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # The value of an option: "--dir DIR", "--dir=DIR" (one word, or three when "=" breaks
  # words as it does by default).
  local option="" prefix=""
  if [[ $prev == --dir || $prev == --threads || $prev == --runs || $prev == --minutes ]]; then
    option=$prev
  elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --dir=* || $cur == --threads=* || $cur == --runs=* || $cur == --minutes=* ]]; then
    option=${cur%%=*}
    prefix=$option=  # the word is replaced whole, so each offer keeps the "--dir="
    cur=${cur#*=}
  fi
  case $option in
    --dir)
      compopt -o filenames 2>/dev/null
      local IFS=$'\n'
      COMPREPLY=($(compgen -P "$prefix" -d -- "$cur"))
      return
      ;;
    --threads | --runs | --minutes)
      return
      ;;
  esac

  # The command and its arguments so far: words before the cursor that are neither options
  # nor option values; after "--" every word is one of them.
  local i word command="" arguments=0 options_end=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if ((!options_end)); then
      case $word in
        --) options_end=1; continue ;;
        --dir | --threads | --runs | --minutes)
          # The value is the next word, or the one after a "=" that broke the word.
          [[ ${COMP_WORDS[i + 1]} == = ]] && i=$((i + 1))
          i=$((i + 1))
          continue
          ;;
        -*) continue ;;
      esac
    fi
    if [[ -z $command ]]; then
      command=$word
    else
      arguments=$((arguments + 1))
    fi
  done

  if [[ $cur == -* ]] && ((!options_end)); then
    COMPREPLY=($(compgen -W '--dir --threads --json --runs --minutes --help --version --' -- "$cur"))
    return
  fi
  if [[ -z $command ]]; then
    COMPREPLY=($(compgen -W 'compute records explain verify log history report stress' -- "$cur"))
    return
  fi
  case $command in
    compute | history | stress)
      if ((arguments == 0)); then
        # Size k: list index k, digit count 4 * 2^(k + 12). The indices first, then the digit
        # counts, each in numeric order, and offered in that order (not sorted as strings).
        local k indices="" digits=""
        for ((k = 0; k <= 14; k++)); do
          indices+=" $k"
          digits+=" $((4 << (k + 12)))"
        done
        compopt -o nosort 2>/dev/null
        COMPREPLY=($(compgen -W "$indices $digits" -- "$cur"))
      fi
      ;;
    verify)
      if ((arguments == 0)); then
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
      fi
      ;;
  esac
}
complete -F _kelvoru_cli kelvoru-cli
