#!/usr/bin/env bash
# Under a terminal type whose terminfo does not list the sequences tmux
# sends (xterm-256color: Home is ESC O H there, tmux sends ESC [ 1 ~), every
# editing key still edits the line and no sequence types characters.
source "$(dirname "$0")/tmux_helpers.bash"
PROGRAM_ENV="$PROGRAM_ENV TERM=xterm-256color"

start_wrapped
wait_started
# Home at the rate question must not type Escape into the entry.
t send-keys Home 1 . 5 Home End Enter
wait_for "1 US_\$ = 1.50000 Canadian"
wait_for "CONVERT WHAT?"
# Home at an empty line, then Enter: the input error screen, not the exit.
t send-keys Home Enter
wait_for "I N P U T   E R R O R"
[ -e "$WORK/status" ] && fail "Home then Enter ended the program"
t send-keys "1 FOOT" Home X End Y Left Left BSpace Right Right Z
wait_for "X1 FOTYZ"
t send-keys Home Delete Insert Q Insert
wait_for "Q FOTYZ"
title=$(pane '#{pane_title}')
t send-keys C-Left C-Right S-Home PageUp F2 F12 Home
t send-keys -H 1b 5b 32 30 30 7e 41 1b 5b 32 30 31 7e   # a bracketed paste of "A"
t send-keys -H 1b 5d 30 3b 78 07                        # a title change
t send-keys Z
wait_for "AZQ FOTYZ"
screen_text | grep -qx "AZQ FOTYZ *" || fail "an escape sequence typed characters"
[ "$(pane '#{pane_title}')" = "$title" ] || fail "a typed title sequence reached the terminal"
t send-keys BSpace BSpace
wait_for "Q FOTYZ"
t send-keys C-c
expect_ended "0 130"
echo "PASS"
