#!/usr/bin/env bash
# Mixed targets (FEET;INCHES) and reciprocal conversions from the shell: one
# table each. The expected texts are worked out from the legal definitions
# of the units (the inch 0.0254 m, the pound 0.45359237 kg, the US gallon
# 231 cubic inches, the mile 1609.344 m); where GNU units is installed and
# has the form, its answer must agree too.
#
#   tests/shell/mixed_and_reciprocal.sh path/to/kalidor
set -u
K=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Whether two lists of numbers (blanks between) agree, each number to
# 1e-9 of the larger: GNU units leaves off the zero parts at the end, and
# writes its own noise (5.000000000001 seconds).
agree() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, x, " "); m = split(b, y, " ");
    for (i = 1; i <= (n > m ? n : m); i++) {
      p = (i <= n ? x[i] : 0) + 0; q = (i <= m ? y[i] : 0) + 0;
      if (p < 0) p = -p; if (q < 0) q = -q;
      big = p > q ? p : q; if (big < 1) big = 1;
      if ((p > q ? p - q : q - p) > 1e-9 * big) exit 1;
    }
  }'
}

have_units=0
command -v units > /dev/null && have_units=1

# Every unit but the last a whole number, the last in full; the sign once
# in front; a larger unit after a smaller takes what the smaller left.
# quantity @ target @ --terse output @ GNU units' quantity and target (- for none)
MIXED=$(cat <<'TABLE'
180 cm@ft;in@5 Feet 10.8661417322835 Inches@180 cm@ft;in
180 CENTI_METRES@FEET;INCHES@5 Feet 10.8661417322835 Inches@180 cm@ft;in
6 FEET@FEET;INCHES@6 Feet 0 Inch@6 ft@ft;in
71.99999999999999 INCHES@ft;in@6 Feet 0 Inch@-@-
61 in@ft;in@5 Feet 1 Inch@61 in@ft;in
3725 s@h;min;s@1 Hour 2 Minutes 5 Seconds@3725 s@hr;min;s
3599.99999999999999 s@h;min;s@1 Hour 0 Minute 0 Second@-@-
1.5 HOURS@min;s@90 Minutes 0 Second@1.5 hr@min;s
1 kg@lb;oz@2 Pounds 3.2739619495804 Ounces@1 kg@lb;oz
1 MILE@yd;ft;in@1760 Yards 0 Foot 0 Inch@1 mile@yd;ft;in
180 cm@in;ft@70 Inches 0.07217847769029 Foot@180 cm@in;ft
(1-2.5) FEET@ft;in@-1 Foot 6 Inches@-1.5 ft@ft;in
2 m@m;cm@2 Metres 0 CentiMetre@2 m@m;cm
TABLE
)

while IFS=@ read -r quantity target expected gnu_from gnu_to; do
  got=$("$K" --terse "$quantity" "$target" 2>&1) || fail "$quantity to $target: refused: $got"
  [[ $got == "$expected" ]] || fail "$quantity to $target: '$got', expected '$expected'"
  if ((have_units)) && [[ $gnu_from != - ]]; then
    gnu=$(units -t -d 15 -- "$gnu_from" "$gnu_to" | tr ';' ' ')
    numbers=$(awk '{ for (i = 1; i <= NF; i += 2) printf "%s ", $i }' <<< "$got")
    agree "$numbers" "$gnu" || fail "$quantity to $target: '$got' against GNU units '$gnu'"
  fi
done <<< "$MIXED"

# The quantity's reciprocal where the target's dimensions are its inverse.
# quantity @ target @ --terse output @ GNU units' quantity and target (- for none)
RECIPROCAL=$(cat <<'TABLE'
30 MILES PER USGALLON@LITRES PER KILO_METRE@7.84048611111111E-02 Litre PER KiloMetre@30 mi/usgallon@L/km
60 MILES PER HOUR@MINUTES PER MILE@1 Minute PER Mile@60 mi/hr@min/mile
4 SECONDS PER METRE@METRES PER SECOND@0.25 Metre PER Second@4 s/m@m/s
1 HOUR@PER SECOND@2.77777777777778E-04  PER Second@1 hr@1/s
4 METRES PER SECOND@SECONDS PER KILO_METRE@250 Seconds PER KiloMetre@4 m/s@s/km
TABLE
)

while IFS=@ read -r quantity target expected gnu_from gnu_to; do
  got=$("$K" --terse "$quantity" "$target" 2>&1) || fail "$quantity to $target: refused: $got"
  [[ $got == "$expected" ]] || fail "$quantity to $target: '$got', expected '$expected'"
  rows=$("$K" "$quantity" "$target" 2>&1)
  grep -q '^ *(reciprocal conversion)$' <<< "$rows" || fail "$quantity to $target: no reciprocal row"
  "$K" --json "$quantity" "$target" | grep -q '"reciprocal":true' ||
    fail "$quantity to $target: the JSON record does not say reciprocal"
  if ((have_units)) && [[ $gnu_from != - ]]; then
    gnu=$(units -d 15 -- "$gnu_from" "$gnu_to" | sed -n 's/^\t\* //p')
    agree "${got%% *}" "$gnu" || fail "$quantity to $target: '$got' against GNU units '$gnu'"
  fi
done <<< "$RECIPROCAL"

# What is refused, with its exit status and a pattern of its message.
# name @ command ($K the program) @ status @ stderr pattern
REFUSED=$(cat <<'TABLE'
part of another dimension@$K '5 ft' 'ft;lb'@1@Each unit of a mixed target has the quantity's dimensions: `lb' has not
money@$K '5 USD' 'USD;cents'@1@Money has no mixed form
temperature target@$K '100 C to F;C'@1@A TEMPERATURE has no mixed form
temperature part@$K '5 m' 'ft;degC'@1@A TEMPERATURE has no mixed form \(;\): `degC'
empty part@$K '5 m' 'ft;;in'@1@a unit on each side of every `;'
mixed target strict@$K --strict '5 FEET' 'FEET;INCHES'@1@Undefined prefix OR unit within last input
not an inverse@$K '2 METRES' 'PER METRE^2'@1@DISTANCE Dimension incompatibility
not inverse in every dimension@$K '1 HOUR' HERTZ@1@ANGLE Dimension incompatibility
reciprocal strict@$K --strict '30 MILES PER USGALLON' 'LITRES PER KILO_METRE'@1@DISTANCE Dimension incompatibility
TABLE
)

while IFS=@ read -r name command status pattern; do
  err=$(eval "$command" 2>&1 > /dev/null)
  code=$?
  [[ $code == "$status" ]] || fail "$name: exit $code, expected $status"
  grep -qE -- "$pattern" <<< "$err" || fail "$name: stderr '$err' lacks '$pattern'"
done <<< "$REFUSED"

# The JSON record of a mixed target: its parts, and the value in the last unit.
json=$("$K" --json '180 cm' 'ft;in')
grep -q '"mixed":\[{"unit":"Feet","value":5},{"unit":"Inches","value":10.8661417322835}\]' <<< "$json" ||
  fail "mixed JSON parts: $json"
grep -q '"value":70.8661417322835,' <<< "$json" || fail "mixed JSON value in the last unit: $json"

((failures == 0)) || exit 1
echo "mixed and reciprocal: all cases pass"
