#!/usr/bin/env bash
# A whole conversion through the real binary: start-up, CONVERT WHAT?,
# CONVERT TO?, the result block, and the exit page left on the terminal.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "DEFAULT EXCHANGE RATE!  1 US_\$ = 1.34400"
wait_for "┌CONVERT WHAT? ┐"
# The reminder bar is light cyan (bright cyan) on row 25.
screen_sgr | tail -n 1 | grep -qE $'\e\\[(([0-9;]*;)?96|([0-9;]*;)?38;5;14)[;m]' ||
  fail "row 25 is not light cyan"

t send-keys "62 MILES PER HOUR" Enter
wait_for " CONVERT TO?"
screen_text | grep -qx "62 Miles PER Hour *" || fail "the quantity was not restated"
t send-keys "KILO_METRES PER HOUR" Enter
wait_for " RESULT:  99.779 328   KiloMetres PER Hour;"
wait_for "     or:  9.977 933 E+01  KiloMetres PER Hour,  (Single Precision);"
wait_for "      x:  99.779328 KiloMetres PER Hour,  (RAW answer!)."
wait_for "LastWHAT? '│Ans x"

t send-keys "1 FOOT" Enter
wait_for "1 Foot"
t send-keys "INCHES" Enter
wait_for " RESULT:  12. Inches, (±Absolutely or effectively so);"

# A temperature in all four scales, with its degree signs.
t send-keys "100 C" Enter
wait_for "=              +212.0000± °F, (degree(s) FAHRENHEIT),"

# Ctrl-C ends the program as the exit command does: the disclaimer page
# stays on the terminal and the terminal is given back.
t send-keys C-c
expect_ended "0"
wait_for "DISCLAIMER"
screen_text | grep -qF "KALIDOR (v4.08)" || fail "the exit page did not stay on the terminal"
screen_text | grep -qF "CONVERT WHAT?" && fail "the dialogue is still on the terminal"
echo "PASS"
