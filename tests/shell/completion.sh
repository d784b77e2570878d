#!/usr/bin/env bash
# The shell completion the build wrote. In bash, called as readline calls
# it: the options are those --help lists, and a QUANTITY or TARGET word
# (inside a quoted text, its last word) completes to what the program's own
# Tab gives for the same text on its screen, each reply written so that the
# shell hands the program that text. In zsh, when it is installed: the
# script loads, names the program, and its unit words are bash's.
#
#   tests/shell/completion.sh build/completion build/kalidor build/tests/scripted_screen
set -u
DIR=$1
K=$2
SCREEN=$3
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

source "$DIR/kalidor" || { echo "FAIL: the bash completion does not load"; exit 1; }
[[ $(complete -p kalidor 2>&1) == *"-F _kalidor "* ]] || fail "kalidor has no completion function"

# The replies, one a line, for the last of these words after kalidor.
replies() {
  COMP_WORDS=(kalidor "$@")
  COMP_CWORD=$#
  COMP_LINE=${COMP_WORDS[*]}
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _kalidor kalidor "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}"
}

# The options: all that --help names, completed from their beginnings;
# none where the program takes no option or operand.
help_options=$("$K" --help | grep -oE -- '(^|[][ ,|])--?[a-z][a-z-]*' | sed 's/^[][ ,|]//' | sort -u)
[ -n "$help_options" ] || fail "--help names no option"
[ "$(replies - | sort)" = "$help_options" ] ||
  fail "kalidor - offers $(replies - | tr '\n' ' '), --help names $(tr '\n' ' ' <<< "$help_options")"
while IFS=@ read -r words expected; do
  read -ra words <<< "$words"
  got=$(replies "${words[@]}" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || fail "kalidor ${words[*]}: offered '$got', expected '$expected'"
done <<'TABLE'
--ra@--rate --rates
--rate@--rate --rates
--u@--units
--rates KILO@
--n@--no-history
--v@--version
-b --j@--json
--rate 1@
--rate = 1@
-r 1@
--help KILO@
-h KILO@
--version KILO@
--batch KILO@
1M FEET KILO@
TABLE

# The line at CONVERT WHAT? after the text and that many Tabs, on the
# scripted screen: the program's own completion.
program_line() {
  local keys=(k:13 "t:$1") n
  for ((n = 0; n < $2; n++)); do keys+=(k:9); done
  "$SCREEN" "${keys[@]}" |
    sed -n '/"text": "┌CONVERT WHAT? ┐/{n;s/^{"text": "\(.*\)", "fg".*/\1/p;q}' |
    sed 's/\\\(["\\]\)/\1/g; s/ *$//'
}

# Each row is a command line as typed, its words parted by " @ ", the last
# one split where readline starts the text it replaces and followed by what
# closes it: before|replaced|closing. The program gets the text these
# make, and the shell's replies must hand it what the program's Tabs go
# through: with several candidates the first Tab shows their common
# beginning, the next ones each candidate, then the common beginning again.
unit_words_seen=()
while IFS= read -r row; do
  words=()
  rest=$row
  while [[ $rest == *" @ "* ]]; do
    words+=("${rest%% @ *}")
    rest=${rest#* @ }
  done
  IFS='|' read -r before replaced closing <<< "$rest"
  eval "text=$before$replaced$closing"
  unit_words_seen+=("${text##* }")
  values=()
  while IFS= read -r reply; do
    value=$(set +u; eval "printf %s $before$reply$closing") || fail "$row: the reply $reply does not parse"
    values+=("$value")
  done < <(replies "${words[@]}" "$before$replaced")
  n=${#values[@]}
  first=$(program_line "$text" 1)
  if ((n == 0)); then
    for tabs in 1 2 3; do
      [ "$(program_line "$text" $tabs)" = "$text" ] || fail "$row: the program completes, bash does not"
    done
  elif ((n == 1)); then
    [ "$first" = "${values[0]}" ] || fail "$row: bash offers '${values[0]}', the program's Tab '$first'"
  else
    common=${values[0]}
    for value in "${values[@]}"; do
      while [[ $value != "$common"* ]]; do common=${common%?}; done
    done
    [ ${#common} -gt ${#text} ] || common=$text
    [ "$first" = "$common" ] || fail "$row: the first Tab gives '$first', bash's common beginning '$common'"
    cycle=$(for ((tabs = 2; tabs <= n + 1; tabs++)); do program_line "$text" $tabs; done | sort)
    [ "$cycle" = "$(printf '%s\n' "${values[@]}" | sort)" ] ||
      fail "$row: the program's Tabs go through" $'\n'"$cycle"$'\n'"bash offers"$'\n'"$(printf '%s\n' "${values[@]}")"
    [ "$(program_line "$text" $((n + 2)))" = "$first" ] ||
      fail "$row: the program has more candidates than bash's $n"
  fi
  if [ "$text" = "1 KILOME" ]; then
    for name in "1 KILOMETRE" "1 KILOMETRES"; do
      printf '%s\n' "${values[@]}" | grep -qxF "$name" || fail "$row: $name is not offered"
    done
  fi
done <<'TABLE'
'|1 KILOME|'
'|1 kilowat|'
'|62 Miles PER Hou|'
'|2 BOAR|'
'1 M' @ |KILO_WAT|
'1 M' @ |kilo_wat|
|1KILOME|
|1\ KILOWATTH|
"|100 US\$|"
'|1 GUN|'
'|1 Gun|'
'|1 UsG|'
'|2 ac|'
'1 GUNTER'\''|S|'
'|5 km to mi|'
-- @ |-b|
'|3 FOOT^|'
'|60 mph|'
TABLE

if ! command -v zsh > /dev/null; then
  echo "SKIP: zsh is not installed; its completion was not loaded"
else
  zsh -n "$DIR/_kalidor" || fail "the zsh completion does not parse"
  # Under the options of the completion system, with its _arguments left
  # out (it works only inside a completion), as it loads the file.
  zsh_words=$(ZDOTDIR=/nonexistent zsh -f -c '
    fpath=("$1" $fpath)
    autoload -Uz compinit && compinit -u -D || exit 1
    [[ $_comps[kalidor] == _kalidor ]] || { print "kalidor is not completed by _kalidor"; exit 1; }
    autoload -Uz +X _kalidor || exit 1
    setopt $_comp_options
    _arguments() { : }
    _kalidor || exit 1
    shift
    for word in "$@"; do
      _kalidor_unit_word "$word"
      print -r -- "$word: ${(j: :)_kalidor_unit_found}"
    done' zsh "$DIR" "${unit_words_seen[@]}" 2>&1) || fail "the zsh completion: $zsh_words"
  bash_words=$(for word in "${unit_words_seen[@]}"; do
    _kalidor_unit_word "$word"
    echo "$word: ${_kalidor_unit_found[*]}"
  done)
  [ "$zsh_words" = "$bash_words" ] ||
    fail "the unit words differ in zsh:"$'\n'"$(diff <(echo "$bash_words") <(echo "$zsh_words"))"
fi

[ $failures -eq 0 ] || exit 1
echo "PASS"
