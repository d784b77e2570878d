# The completions of one unit word as the program's Tab gives them
# (parse::UnitWordCompleter), for bash and zsh alike: a number, sign or ?
# in front stays as typed; names are taken whole before prefixes, which are
# peeled off the front only while no name begins with what is left; an
# underscore after prefixes says where the name starts; the rest of the
# name comes in the case being typed. _kalidor_unit_word fills
# _kalidor_unit_found.
typeset -ga _kalidor_unit_found=()
typeset -g _kalidor_unit_peeled=

# The prefix the parser would peel off the front of $1 (in capitals), in
# _kalidor_unit_peeled; false for none.
_kalidor_unit_prefix() {
  local prefix
  for prefix in "${_kalidor_unit_prefixes[@]}"; do
    if [[ $1 == "$prefix"* ]]; then
      _kalidor_unit_peeled=$prefix
      return 0
    fi
  done
  return 1
}

# Whether $1 (in capitals) is metric prefixes and nothing else.
_kalidor_unit_prefix_chain() {
  local text=$1
  [[ -n $text ]] || return 1
  while [[ -n $text ]]; do
    _kalidor_unit_prefix "$text" || return 1
    text=${text#"$_kalidor_unit_peeled"}
  done
}

_kalidor_unit_word() {
  local word=$1 typed=$1 rest name tail letters typed_case= name_case
  # Both shells convert these two when they are given or read a value.
  local -u capitals
  local -l small
  local -a matches=()
  _kalidor_unit_found=()
  while [[ $typed == [0-9.+?-]* ]]; do typed=${typed#?}; done
  [[ -n $typed && $typed != *'^'* ]] || return 0
  # Underscores are not part of any name, but one typed after prefixes
  # says where the name starts (KILO_WAT is the watt, KILOWAT the
  # kilowatt-hour).
  capitals=${typed//_/}
  rest=$capitals
  if [[ $typed == *_* && $typed != *_ ]]; then
    capitals=${typed%_*}
    capitals=${capitals//_/}
    if _kalidor_unit_prefix_chain "$capitals"; then
      capitals=${typed##*_}
      rest=$capitals
    fi
  fi

  while [[ -n $rest ]]; do
    for name in "${_kalidor_unit_names[@]}"; do
      capitals=$name
      [[ $capitals == "$rest"* ]] && matches+=("$name")
    done
    (( ${#matches[@]} )) && break
    _kalidor_unit_prefix "$rest" || break
    rest=${rest#"$_kalidor_unit_peeled"}
  done

  # All capitals or all small letters as typed; when mixed, the name's own
  # spelling, or for a name the tables write in capitals, the case of the
  # last letter typed.
  [[ $typed == *[A-Z]* ]] && typed_case=upper
  if [[ $typed == *[a-z]* ]]; then
    if [[ -n $typed_case ]]; then typed_case=mixed; else typed_case=lower; fi
  fi
  letters=${typed//[^A-Za-z]/}
  for name in "${matches[@]}"; do
    tail=${name:${#rest}}
    name_case=$typed_case
    if [[ $name_case == mixed && $name != *[a-z]* ]]; then
      if [[ $letters == *[A-Z] ]]; then name_case=upper; else name_case=lower; fi
    fi
    if [[ $name_case == upper ]]; then
      capitals=$tail
      tail=$capitals
    elif [[ $name_case == lower ]]; then
      small=$tail
      tail=$small
    fi
    _kalidor_unit_found+=("$word$tail")
  done
}
