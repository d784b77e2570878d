#!/usr/bin/env bash
# The line editor in a real terminal: Tab completes a unit name, and Up
# recalls the last conversion after a restart, from the state folder only.
source "$(dirname "$0")/tmux_helpers.bash"

to_first_prompt() {
  wait_for "Input Exchange Rate"
  t send-keys Enter
  wait_for "┌CONVERT WHAT? ┐"
}

start_wrapped
to_first_prompt
t send-keys "1 BRITISHT" Tab
wait_for "1 BRITISHTHERMALUNIT"
t send-keys Enter
wait_for " CONVERT TO?"
t send-keys "JOU" Tab Tab Tab
wait_for "JOULES"
t send-keys Enter
wait_for " RESULT:  1,055.06  Joules, (±Absolutely or effectively so);"
t send-keys / Enter
expect_ended 0
grep -qx "W 1 BRITISHTHERMALUNIT" "$STATE/kalidor/history" || fail "the quantity is not in the history file"
grep -qx "T JOULES" "$STATE/kalidor/history" || fail "the target is not in the history file"
[ -z "$(ls -A "$SCRATCH/home")" ] || fail "something was written in the home folder: $(ls -A "$SCRATCH/home")"

# A new run recalls both lines, each at its own prompt.
start_wrapped
to_first_prompt
t send-keys Up
wait_for "1 BRITISHTHERMALUNIT"
t send-keys Enter
wait_for " CONVERT TO?"
t send-keys Up
wait_for "JOULES"
t send-keys Enter
wait_for " RESULT:  1,055.06  Joules, (±Absolutely or effectively so);"
t send-keys / Enter
expect_ended 0

# --no-history and KALIDOR_NO_HISTORY (on by 1 or yes): nothing is
# recalled, nothing written.
before=$(cat "$STATE/kalidor/history")
for how in --no-history KALIDOR_NO_HISTORY=1 KALIDOR_NO_HISTORY=yes; do
  if [ "$how" = --no-history ]; then start_wrapped --no-history; else
    saved=$PROGRAM_ENV
    PROGRAM_ENV="$PROGRAM_ENV $how"
    start_wrapped
    PROGRAM_ENV=$saved
  fi
  to_first_prompt
  t send-keys Up "1 FOOT" Enter
  wait_for " CONVERT TO?"
  screen_text | grep -qx "1 Foot *" || fail "a line was recalled with $how"
  t send-keys / Enter
  expect_ended 0
  [ "$(cat "$STATE/kalidor/history")" = "$before" ] || fail "the history file changed with $how"
done

# KALIDOR_NO_HISTORY=0 is off: the history is recalled as without it.
saved=$PROGRAM_ENV
PROGRAM_ENV="$PROGRAM_ENV KALIDOR_NO_HISTORY=0"
start_wrapped
PROGRAM_ENV=$saved
to_first_prompt
t send-keys Up
wait_for "1 BRITISHTHERMALUNIT"
t send-keys C-u / Enter
expect_ended 0
echo "PASS"
