#!/usr/bin/env bash
# Mixed quantities and numbers after PER on the 80x25 screen: 5 ft 11 in to
# cm at CONVERT TO?, 5'11" with its marks, L/100km and mpg, a part of other
# dimensions refused, per nothing caught by the error trap; and under
# KALIDOR_STRICT=1 the rules' refusal.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"

t send-keys "5 ft 11 in" Enter
wait_for "5 Feet 11 Inches"
wait_for " CONVERT TO?"
t send-keys "cm" Enter
wait_for " RESULT:   180.34  CentiMetres, (±Absolutely or effectively so);"
wait_for "      x:  180.34 CentiMetres,  (RAW answer!)."

t send-keys "5'11\" to in" Enter
wait_for " RESULT:  71. Inches, (±Absolutely or effectively so);"

t send-keys "8 L/100km" Enter
wait_for "8 Litres PER 100 KiloMetre"
t send-keys "L PER KM" Enter
wait_for " RESULT:  0.08  Litre PER KiloMetre, (±Absolutely or effectively so);"

t send-keys "30 mpg" Enter
wait_for "30 Miles PER UsGallon"
t send-keys "KM PER L" Enter
wait_for " RESULT:  12.754 311 222 908 2   KiloMetres PER Litre;"

t send-keys "5 FEET 3 POUNDS" Enter
wait_for "Mixed QUANTITY: \`3 POUNDS' is MASS, not DISTANCE as \`5 FEET'"

# Per nothing: the error trap's two lines, a key, and the loop again.
t send-keys "cls" Enter
t send-keys "1 L/0km" Enter
wait_for "OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;"
t send-keys x
wait_for "┌CONVERT WHAT? ┐"

t send-keys / Enter
expect_ended 0

# The catalogue's vocabulary alone: the rules' refusal, as before.
PROGRAM_ENV="$PROGRAM_ENV KALIDOR_STRICT=1"
start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys "5 ft 11 in" Enter
wait_for "Undefined prefix OR unit within last input \` ... ?11 in? ...'"
t send-keys / Enter
expect_ended 0
echo "PASS"
