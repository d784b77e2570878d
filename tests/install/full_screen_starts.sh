#!/usr/bin/env bash
# The full screen of an installed program (a prefix, an unpacked package):
# it starts with the curses module of its own installation, and gives the
# terminal back at the exit.
source "$(dirname "$0")/../e2e/tmux_helpers.bash"

start_wrapped
wait_for "Input Exchange Rate"
t send-keys / Enter
expect_ended 0
echo "PASS"
