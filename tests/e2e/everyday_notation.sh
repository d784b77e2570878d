#!/usr/bin/env bash
# Everyday notation as a new user types it first: symbols, m/s, two-word
# names, SI prefix symbols, "QUANTITY to TARGET", ³ from the keyboard; and
# KALIDOR_STRICT=1 for the catalogue's vocabulary alone.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"

# One line with its target: the CONVERT TO? exchange is shown as if typed.
t send-keys "60 mph to km/h" Enter
wait_for " RESULT:  96.560 64  KiloMetres PER Hour, (±Absolutely or effectively so);"
screen_text | grep -qx "60 Miles PER Hour *" || fail "60 mph was not restated in catalogue names"
screen_text | grep -qx " CONVERT TO? *" || fail "no CONVERT TO? exchange was shown"

t send-keys "1 kWh" Enter
wait_for "1 KilowattHour"
t send-keys "MJ" Enter
wait_for " RESULT:  3.6  MegaJoules, (±Absolutely or effectively so);"

t send-keys "5 MW" Enter
wait_for "5 MegaWatts"
t send-keys "HP" Enter
wait_for " RESULT:  6,702.412 868 632 71   HorsePowers;"

t send-keys "1 light year" Enter
wait_for "1 LightYear"
t send-keys "KM" Enter
wait_for " RESULT:  9,460,730,472,580.8  KiloMetres, (±Absolutely or effectively so);"

t send-keys "9.81 m/s^2" Enter
wait_for "9.81 Metres PER Second^2"
t send-keys "ft/s^2" Enter
wait_for " RESULT:  32.185 039 370 078 7   Feet PER Second^2;"

# ³ has no glyph: it is written as ^3 and a blank, which ends the power. A
# character with no glyph that is no form is the placeholder, and refused
# in a unit text.
t send-keys -l "1 m³/s"
wait_for "1 m^3 /s"
t send-keys Enter
wait_for "1 Metre^3 PER Second"
t send-keys "L/MIN" Enter
wait_for " RESULT:   60,000. Litres PER Minute, (±Absolutely or effectively so);"
t send-keys -l "2 FT€"
wait_for "2 FT■"
t send-keys Enter
wait_for "Undefined prefix OR unit within last input \` ... ?■? ...'"

# Everyday input read as people mean it: a temperature with its target
# scale, symbols in their case, the US gallon, a decimal comma refused.
t send-keys "cls" Enter
t send-keys "350 F to C" Enter
wait_for "A TEMPERATURE of                +350.0000 °F, (degree(s) FAHRENHEIT):"
wait_for "                 =              +176.6667± °C, (degree(s) CELSIUS),"
t send-keys "30 C in F" Enter
wait_for "                 =               +86.0000± °F, (degree(s) FAHRENHEIT),"
t send-keys "5 ms to us" Enter
wait_for " RESULT:  5,000. MicroSeconds, (±Absolutely or effectively so);"
t send-keys "1 gallon to pints" Enter
wait_for "1 UsGallon"
wait_for " RESULT:  8. UsPints, (±Absolutely or effectively so);"
t send-keys "1,5 FEET" Enter
wait_for "A comma groups thousands only (1,000); \`1,5': write \`1.5'"

t send-keys / Enter
expect_ended 0

# The catalogue's vocabulary alone.
PROGRAM_ENV="KALIDOR_STRICT=1"
start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys "60 mph to km/h" Enter
wait_for "Undefined prefix OR unit within last input \` ... ?mph to km/h? ...'"
t send-keys "60 MILES PER HOUR" Enter
wait_for "60 Miles PER Hour"
t send-keys "KILO_METRES PER HOUR" Enter
wait_for " RESULT:  96.560 64  KiloMetres PER Hour, (±Absolutely or effectively so);"
# A temperature line is read whole, as the rules read it: 350 degrees Celsius.
t send-keys "350 F to C" Enter
wait_for "A TEMPERATURE of                +350.0000 °C, (degree(s) CELSIUS):"
echo "PASS"
