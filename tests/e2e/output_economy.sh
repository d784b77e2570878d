#!/usr/bin/env bash
# What the program sends to the terminal, recorded from the pane: a typed
# character costs a few bytes, not a redrawn screen, and a window-size
# signal without a new size repaints nothing.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys Enter
wait_for "┌CONVERT WHAT? ┐"
t send-keys a
wait_for "a"
t pipe-pane -O "cat >> $WORK/sent"
wait_file "$WORK/sent"
bytes() { wc -c < "$WORK/sent"; }

# Each typed character: its echo, and at most a cursor move.
base=$(bytes)
t send-keys b
wait_for "ab"
t send-keys c
wait_for "abc"
sent=$(( $(bytes) - base ))
[ "$sent" -le 32 ] || fail "two typed characters sent $sent bytes"

# SIGWINCH with the same size: nothing is sent for it; the key after it
# shows that the program has handled the signal by then.
base=$(bytes)
kill -s WINCH "$(program_pid)"
t send-keys d
wait_for "abcd"
sent=$(( $(bytes) - base ))
[ "$sent" -le 16 ] || fail "a size signal without a new size sent $sent bytes"

t send-keys C-c
expect_ended "0 130"
echo "PASS"
