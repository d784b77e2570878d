#!/usr/bin/env bash
# A mixed target and a reciprocal conversion on the real terminal at 80x25:
# the rows the full screen draws for them, and the same lines with
# KALIDOR_STRICT=1, where both stay refused as the rules refuse them.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"

# Every unit but the last a whole number, the last in full; the rows below
# give the whole value in the last unit.
t send-keys "180 cm to ft;in" Enter
wait_for " RESULT:  5 Feet 10.866 141 732 283 5   Inches;"
screen_text | grep -qx "180 CentiMetres *" || fail "180 cm was not restated"
screen_text | grep -qx "Feet;Inches *" || fail "the mixed target was not restated"
screen_text | grep -qx "     or:  7.086 614 E+01  Inches,  (Single Precision); *" ||
  fail "the single-precision row is not the value in inches"
screen_text | grep -qx "      x:  70.8661417322835 Inches,  (RAW answer!). *" ||
  fail "the raw row is not the value in inches"

# The target's dimensions inverse the quantity's: its reciprocal, said so.
t send-keys "cls" Enter
t send-keys "30 MILES PER USGALLON" Enter
wait_for "30 Miles PER UsGallon"
t send-keys "LITRES PER KILO_METRE" Enter
wait_for " RESULT:  7.840 486 111 111 11 D-02  Litre PER KiloMetre;"
wait_for "          (reciprocal conversion)"

# A part of another dimension is named.
t send-keys "5 ft to ft;lb" Enter
wait_for "Each unit of a mixed target has the quantity's dimensions: \`lb' has not"

t send-keys / Enter
expect_ended 0

# The catalogue's vocabulary alone: both are refused as before.
PROGRAM_ENV="$PROGRAM_ENV KALIDOR_STRICT=1"
start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys "180 CENTI_METRES" Enter
wait_for "180 CentiMetres"
t send-keys "FEET;INCHES" Enter
wait_for "Undefined prefix OR unit within last input \` ... ?;INCH? ...'"
t send-keys "30 MILES PER USGALLON" Enter
wait_for "30 Miles PER UsGallon"
t send-keys "LITRES PER KILO_METRE" Enter
wait_for "DISTANCE Dimension incompatibility"
screen_text | grep -q "reciprocal" && fail "a strict run converted to the reciprocal"
t send-keys / Enter
expect_ended 0
echo "PASS"
