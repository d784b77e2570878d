#!/usr/bin/env bash
# The one-key question of an ambiguous name in a real terminal: bright white
# on blue, the cursor on the default letter, the key not echoed, and any key
# the question does not list (here an arrow and a function key) taking the
# default.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys "cls" Enter
wait_gone "DEFAULT EXCHANGE RATE"

t send-keys "1 GAMMA" Enter
wait_for "Based on \`masS'│\`magnetiC' (S│C)? S"
row=$(screen_text | grep -nF "Based on" | cut -d: -f1)
[ "$(pane '#{cursor_y}')" = $((row - 1)) ] || fail "the cursor left the question's row"
[ "$(pane '#{cursor_x}')" = 34 ] || fail "the cursor is not on the default letter"
# Bright white (97, or colour 15) on blue for the question's text.
screen_sgr | sed -n "${row}p" | grep -qE $'\e\\[([0-9;]*;)?(97|38;5;15)[;m]' ||
  fail "the question is not bright white"
t send-keys Down
wait_for " CONVERT TO?"
screen_text | grep -qx "1 MassGamma *" || fail "an arrow key did not give the default"

t send-keys "GRAM" Enter
wait_for "Gram,  (RAW answer!)."

t send-keys "2 FARADAY" Enter
wait_for "Based on \`12carbon'│\`Chemical'│\`Physical' (1│C│P)? 1"
t send-keys F1
wait_for "2 Carbon12Faradays"
screen_text | grep -qE "^ CONVERT TO\? *$" || fail "the question's key was echoed"

t send-keys "FARADAY" Enter
wait_for "(1│C│P)? 1"
t send-keys c
wait_for "ChemicalFaraday"

t send-keys C-c
expect_ended "0"
echo "PASS"
