#!/usr/bin/env bash
# --json read by an independent JSON reader: every line is one object, the
# typed texts come back as typed (quotes, glyphs), the numbers are the
# doubles the rows show, and each kind of record has its fields.
set -u
K=$1
command -v python3 > /dev/null || { echo "SKIP: no python3"; exit 0; }
printf '%s\n' '3 FOOT to "INCHES"' '1 PARSEC' 'METRES' '62 MILES PER HOUR to KILO_METRES PER HOUR' \
  '100 C' '? WATT' '3 FOOBAR to METRE' '1 CHAIN to FOOT' '100 °X' '350 F to C' |
  "$K" --json --batch > /tmp/kalidor-json.$$ 2> /dev/null
status=$?
python3 - /tmp/kalidor-json.$$ "$status" <<'PY'
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
records = [json.loads(line) for line in lines]
types = [r["type"] for r in records]
assert types == ["conversion", "conversion", "conversion", "temperature", "dimensions",
                 "refusal", "conversion", "refusal", "temperature"], types
assert sys.argv[2] == "1", sys.argv[2]
feet, parsec, speed, temp, dims, refusal, chain, glyph, target = records
assert feet["input"] == "3 FOOT" and feet["input_target"] == '"INCHES"', feet
assert feet["value"] == 36 and feet["exact"] is True and feet["single"] == "3.600 000 E+01"
assert feet["rows"][0] == " RESULT:  36. Inches, (±Absolutely or effectively so);", feet["rows"]
assert parsec["line"] == 2 and parsec["input_target"] == "METRES"
# The raw row shows 15 digits of the same double the value carries.
for r in (parsec, speed):
    raw = r["rows"][2].split()[1].replace("D", "E")
    assert float("%.15g" % r["value"]) == float(raw), (r["value"], raw)
assert isinstance(parsec["value"], float) or parsec["value"] > 1e16
assert temp["input"] == "100 C" and temp["scale"] == "C", temp
assert (temp["celsius"], temp["fahrenheit"], temp["kelvin"]) == (100, 212, 373.15), temp
assert "°" in temp["rows"][0]
assert dims["dimensions"] == {"DISTANCE": 2, "MASS": 1, "TIME": -3}, dims
assert refusal["kind"] == "unit" and refusal["input_target"] == "METRE", refusal
assert chain["questions"][0]["key"] == "G" and chain["questions"][0]["unit"] == "Gunter'sChain"
# A glyph typed comes back as the same UTF-8, in the input and in the rows.
assert glyph["input"] == "100 °X" and "?°X?" in glyph["rows"][0], glyph
# A temperature with a target scale: its own field, and its value there.
assert "target_scale" not in temp, temp
assert target["scale"] == "F" and target["target_scale"] == "C", target
assert abs(target["target_value"] - (350 - 32) / 1.8) < 1e-9, target
print("PASS")
PY
result=$?
rm -f /tmp/kalidor-json.$$
exit $result
