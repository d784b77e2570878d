#!/usr/bin/env bash
# The command line around the full screen: a terminal is needed on both
# sides, and a rate given on the command line skips the start-up question.
source "$(dirname "$0")/tmux_helpers.bash"

# Output that is no terminal: a message naming the one-shot form, status 2.
start_wrapped "> $WORK/out 2> $WORK/err"
expect_ended 2
[ -s "$WORK/out" ] && fail "the program wrote to a non-terminal output: $(cat "$WORK/out")"
grep -q QUANTITY "$WORK/err" || fail "no message about the output: $(cat "$WORK/err")"

start_wrapped --rate 1.5
wait_for "New EXCHANGE RATE will now be:  1 US_\$ = 1.50000"
screen_text | grep -qF "Input Exchange Rate" && fail "the rate question was asked"
wait_for "CONVERT WHAT?"
t send-keys -l "100 USDOLLAR"
t send-keys Enter
wait_for " CONVERT TO?"
t send-keys -l "CANDOLLAR"
t send-keys Enter
wait_for "150 CanDollars,  (RAW answer!)."
t send-keys / Enter
expect_ended 0
echo "PASS"
