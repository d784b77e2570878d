#!/usr/bin/env bash
# A rates file on the real binary: its Canadian rate answers the start-up
# question, and a conversion at its rates names its date.
source "$(dirname "$0")/tmux_helpers.bash"

RATES=$SCRATCH/rates.xml
cat > "$RATES" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<gesmes:Envelope xmlns:gesmes="http://www.gesmes.org/xml/2002-08-01">
	<Cube>
		<Cube time='2027-01-02'>
			<Cube currency='USD' rate='1.0825'/>
			<Cube currency='CAD' rate='1.4700'/>
		</Cube>
	</Cube>
</gesmes:Envelope>
XML

start_wrapped --rates "$RATES"
wait_for "EXCHANGE RATE of the FILE:  1 US_\$ = 1.35797 Canadian│OtherCurrency│OC ..."
wait_for "┌CONVERT WHAT? ┐"
screen_text | grep -qF "Input Exchange Rate" && fail "the rate question was asked"

# 100 euros at 1.47 Canadian dollars a euro.
t send-keys "100 EUR to CAD" Enter
wait_for " RESULT:  147. CanDollars, (±Absolutely or effectively so);"
wait_for "      x:  147 CanDollars,  (RAW answer!)."
screen_text | grep -A1 -F "(RAW answer!)." | grep -q "^rates of 2027-01-02" ||
  fail "no date row below the result"

t send-keys "/" Enter
expect_ended "0"

# A refused line is counted on the screen, said once the terminal is given
# back, and the status is 2; the good lines count.
UNITS=$SCRATCH/units
printf 'smoot,0.5876131155247385,1,0,0,0,0,0,0\nFoot,3,1,0,0,0,0,0,0\n' > "$UNITS"
start_wrapped --rates "$RATES" --units "$UNITS"
wait_for "1 problem in your rates or units file: said when the program ends."
wait_for "┌CONVERT WHAT? ┐"
t send-keys "1 KILOSMOOT to METRES" Enter
wait_for " RESULT:  1,701.8 "
t send-keys "/" Enter
expect_ended "2"
# The message is longer than a row: its beginning.
wait_for "kalidor: '$UNITS': line 2: 'Foot' is already Foot"
echo "PASS"
