#!/usr/bin/env bash
# Mixed quantities (5 ft 11 in) and numbers in a denominator (L/100km), from
# the shell: one table per form. Each value is the one the legal definitions
# give (the foot 0.3048 m, the inch 0.0254 m, the pound 0.45359237 kg, the US
# gallon 231 cubic inches, the UK gallon 4.54609 L, the mile 1609.344 m);
# where GNU units is installed and has the form, it must give it too.
#
#   tests/shell/mixed_and_per_number.sh path/to/kalidor
set -u
K=$1
HOME=$(mktemp -d /tmp/kalidor-mixed.XXXXXX)
export HOME
trap 'rm -rf "$HOME"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The terse value (up to its unit) must equal `want` to 9 significant digits.
same() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; m = b < 0 ? -b : b;
                                          exit !(d <= 1e-9 * m) }'; }

# quantity @ target @ value from the definitions @ GNU units' quantity and
# target, or - where it has no such form
check_table() {
  local name=$1 table=$2 quantity target want got status
  while IFS=@ read -r quantity target want _; do
    [ -z "$quantity" ] && continue
    got=$("$K" --no-history --terse "$quantity" "$target" 2>&1)
    status=$?
    if [ $status -ne 0 ] || ! same "${got%% *}" "$want"; then
      fail "$name: '$quantity' to '$target' gave '$got' (status $status), want $want"
    fi
  done <<< "$table"
}

# With GNU units the same quantity, as units writes it, to the same target.
check_peer() {
  local name=$1 table=$2 quantity target want peer_from peer_to theirs
  command -v units > /dev/null || return 0
  while IFS=@ read -r quantity target want peer_from peer_to; do
    [ -z "$quantity" ] || [ "$peer_from" = - ] && continue
    theirs=$(units -t "$peer_from" "$peer_to" 2>&1)
    awk -v a="$theirs" -v b="$want" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= 1e-6 * b) }' ||
      fail "$name: GNU units gives '$theirs' for '$peer_from' in '$peer_to', the table $want"
  done <<< "$table"
}

MIXED=$(cat <<'TABLE'
5 FEET 3 INCHES@CENTI_METRES@160.02@5 ft + 3 in@cm
5 ft 11 in@cm@180.34@5 ft + 11 in@cm
5 ft 11in@cm@180.34@-@-
5'11"@cm@180.34@5 ft + 11 in@cm
5' 11"@INCHES@71@5 ft + 11 in@in
6'@cm@182.88@6 ft@cm
1 HOUR 30 MINUTES@MINUTES@90@1 hour + 30 min@min
2 lb 4 oz@oz@36@2 lb + 4 oz@oz
5 km 100 m 12 cm@METRES@5100.12@5 km + 100 m + 12 cm@m
1 FOOT 0 INCHES@INCHES@12@1 ft@in
5 FEET PER SECOND 3 INCHES PER SECOND@CENTI_METRES PER SECOND@160.02@5 ft/s + 3 in/s@cm/s
TABLE
)

PER_NUMBER=$(cat <<'TABLE'
8 L/100km@L PER KM@0.08@8 L/100km@L/km
8 LITRES PER 100 KM@LITRES PER KILO_METRE@0.08@8 L/100km@L/km
7.84 L/100km@LITRES PER 100 KM@7.84@-@-
10 l per 100 miles@L PER KM@0.0621371192237334@10 l/(100 mi)@L/km
8 L/100 km@L/100km@8@-@-
30 mpg@KM PER L@12.7543112229082@30 mi/usgallon@km/L
30 mpg UK@KM PER L@10.6201856980394@30 mi/brgallon@km/L
30 MPG UK@KM PER L@10.6201856980394@30 mi/brgallon@km/L
TABLE
)

for t in MIXED PER_NUMBER; do
  check_table "$t" "${!t}"
  check_peer "$t" "${!t}"
done

# mpg is the rules' own MILES PER USGALLON.
[ "$("$K" --no-history --strict --terse '30 MILES PER USGALLON' 'KILO_METRES PER LITRE')" = \
  "$("$K" --no-history --terse '30 mpg' 'KM PER L')" ] || fail "mpg is not MILES PER USGALLON"

# The echo restates every part, and every number after PER.
echo_of() { "$K" --no-history "$1" "$2" 2>&1 | head -n 1; }
[ "$(echo_of '5 FEET 3 INCHES' cm)" = "5 Feet 3 Inches" ] || fail "echo of 5 FEET 3 INCHES: $(echo_of '5 FEET 3 INCHES' cm)"
[ "$(echo_of "5'11\"" cm)" = "5 Feet 11 Inches" ] || fail "echo of 5'11\": $(echo_of "5'11\"" cm)"
[ "$(echo_of '8 L/100km' 'L PER KM')" = "8 Litres PER 100 KiloMetre" ] || fail "echo of 8 L/100km: $(echo_of '8 L/100km' 'L PER KM')"
[ "$(echo_of '30 mpg' 'KM PER L')" = "30 Miles PER UsGallon" ] || fail "echo of 30 mpg: $(echo_of '30 mpg' 'KM PER L')"

# Refusals: quantity @ target @ status @ stderr pattern
REFUSED=$(cat <<'TABLE'
5 FEET 3 POUNDS@cm@1@^kalidor: Mixed QUANTITY: `3 POUNDS' is MASS, not DISTANCE as `5 FEET'$
5 FEET 3@cm@1@`3' is DIMENSIONLESS, not DISTANCE as `5 FEET'
1 HOUR 30 METRES@s@1@`30 METRES' is DISTANCE, not TIME as `1 HOUR'
5 FEET;3 INCHES@cm@1@^kalidor: A `;' is for a TARGET \(FEET;INCHES\); a mixed QUANTITY is 5 FEET 3 INCHES$
5 ft;in@cm@1@A `;' is for a TARGET
1 L/0km@L PER KM@1@OVERFLOW or DIVIDE BY ZERO
1 LITRE PER 0 KM@L PER KM@1@OVERFLOW or DIVIDE BY ZERO
1 LITRE@L PER 0 KM@1@OVERFLOW or DIVIDE BY ZERO
5 FEET 3 XYZ@cm@1@\?XYZ\?
TABLE
)
while IFS=@ read -r quantity target status pattern; do
  [ -z "$quantity" ] && continue
  err=$("$K" --no-history "$quantity" "$target" 2>&1 > /dev/null)
  got=$?
  [ $got -eq "$status" ] || fail "'$quantity' to '$target': status $got, want $status"
  grep -Eq -- "$pattern" <<< "$err" || fail "'$quantity' to '$target': stderr '$err' lacks /$pattern/"
done <<< "$REFUSED"

# --strict: every form here is refused as the rules refuse it.
while IFS=@ read -r quantity target _; do
  [ -z "$quantity" ] && continue
  if "$K" --no-history --strict --terse "$quantity" "$target" > /dev/null 2>&1; then
    fail "--strict takes '$quantity' to '$target'"
  fi
done <<< "$MIXED"$'\n'"$PER_NUMBER"

[ $failures -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
