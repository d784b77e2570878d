#!/usr/bin/env bash
# The whole help ring on a real terminal: fifteen pages in order and back to
# the first, the bright first letters of the unit list, a resize and a
# function key on a page, leaving back into the dialogue, and Ctrl-C on a
# page ending the program with the disclaimer left.
source "$(dirname "$0")/tmux_helpers.bash"

# Row 1 of each page, in ring order, then the prompt it waits at.
PAGES=(
  "DESCRIPTION OF PROGRAM, Page 1 of 1:-|PRESS ENTER FOR \`VALID UNITS (A - G)', or ANY OTHER KEY TO RESUME PROGRAM."
  "Page 1 of 3.  VALID UNITS (A - G)|PRESS ENTER FOR \`VALID UNITS (H - S)', or ANY OTHER KEY TO LEAVE \`HELP'."
  "Page 2 of 3.  VALID UNITS (H - S)|PRESS ENTER FOR THE \`VALID UNITS (T - Z)', or ANY OTHER KEY TO LEAVE \`HELP'."
  "Page 3 of 3.  VALID UNITS (T - Z)|PRESS ENTER FOR Abbreviated│Pseudo Units (page 1/3), or ANY OTHER KEY TO LEAVE."
  "|PRESS ENTER FOR Abbreviated│Pseudo Units (page 2/3), or ANY OTHER KEY TO LEAVE."
  "|PRESS ENTER FOR Abbreviated│Pseudo Units (page 3/3), or ANY OTHER KEY TO LEAVE."
  "|PRESS ENTER FOR \`VALID METRIC PREFIXES', or ANY OTHER KEY TO LEAVE \`HELP'."
  "VALID METRIC PREFIXES, (Page 1 of 1)|PRESS ENTER FOR \`ILLUSTRATIONS', or PRESS ANY OTHER KEY TO LEAVE HELP."
  "ILLUSTRATIONS, Page 1 of 1:-|PRESS ENTER FOR \`DEFINITIONS', or PRESS ANY OTHER KEY TO RESUME PROGRAM."
  "              DEFINITIONS OF THE BASE UNITS|PRESS ENTER FOR PAGE \`2 of 5', or ANY OTHER KEY TO RESUME PROGRAM."
  "kelvin│K|PRESS ENTER FOR PAGE \`3 of 5', or ANY OTHER KEY TO RESUME PROGRAM."
  "steradian│sr|PRESS ENTER FOR PAGE \`4 of 5', or ANY OTHER KEY TO RESUME PROGRAM."
  "hertz│hz   The hertz|PRESS ENTER FOR PAGE \`5 of 5', or ANY OTHER KEY TO RESUME PROGRAM."
  "siemens│S|PRESS ENTER FOR DISCLAIMER, or ANY OTHER KEY TO RESUME PROGRAM."
  "╔════════════ KALIDOR (v4.08)|PRESS ENTER FOR \`1st HELP' SCREEN, or PRESS ANY OTHER KEY TO RESUME PROGRAM."
)

expect_page() {
  local first=${1%%|*} prompt=${1#*|}
  wait_for "$prompt"
  screen_text | head -n 1 | grep -qF -- "$first" || fail "row 1 does not start with: $first"
}

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys "?1" Enter
for page in "${PAGES[@]}"; do
  expect_page "$page"
  t send-keys Enter
  wait_gone "${page#*|}"
done
expect_page "${PAGES[0]}"

# On the list pages the first letter of each name is bright white, the rest
# yellow: " Acre" opens row 3 of the first.
t send-keys Enter
expect_page "${PAGES[1]}"
row3=$(screen_sgr | sed -n 3p)
printf '%s' "$row3" | grep -qE $'\e\\[[0-9;]*(97|38;5;15)[0-9;]*mA\e\\[[0-9;]*(93|38;5;11)[0-9;]*mcre' ||
  fail "Acre is not drawn bright A, yellow cre: $(printf '%s' "$row3" | cat -v)"

# A resize while a page waits redraws it from the screen model.
before=$(screen_text)
t resize-window -x 100 -y 30
t resize-window -x 80 -y 25
wait_for "${PAGES[1]#*|}"
[ "$(screen_text | sed 's/ *$//')" = "$(printf '%s\n' "$before" | sed 's/ *$//')" ] ||
  fail "the page did not come back whole after the resize"

# A function key leaves from the list's first break; the CONVERT WHAT?
# prompt line takes the prompt's row and the conversion goes on.
t send-keys F1
wait_gone "${PAGES[1]#*|}"
wait_for "┌CONVERT WHAT? ┐"
screen_text | sed -n 15p | grep -qF "GregorianMonth GregorianYear Gunter'sChain ..." ||
  fail "the list above the prompt was disturbed"
t send-keys "62 MILES PER HOUR" Enter
wait_for " CONVERT TO?"
t send-keys "?5" Enter
expect_page "${PAGES[9]}"
t send-keys Escape
wait_gone "${PAGES[9]#*|}"
wait_for " CONVERT TO?"
t send-keys "KILO_METRES PER HOUR" Enter
wait_for " RESULT:  99.779 328   KiloMetres PER Hour;"

# A character typed as several bytes is one key, and leaves too.
t send-keys "?1" Enter
expect_page "${PAGES[0]}"
t send-keys "é"
wait_gone "${PAGES[0]#*|}"
wait_for "┌CONVERT WHAT? ┐"
t send-keys "1 FOOT" Enter
wait_for "1 Foot"
t send-keys "INCHES" Enter
wait_for " RESULT:  12. Inches, (±Absolutely or effectively so);"

# Ctrl-C on a page ends the program as everywhere.
t send-keys "?4" Enter
expect_page "${PAGES[8]}"
t send-keys C-c
expect_ended "0"
wait_for "DISCLAIMER"
screen_text | grep -qF "ILLUSTRATIONS" && fail "the help page is still on the terminal"
echo "PASS"
