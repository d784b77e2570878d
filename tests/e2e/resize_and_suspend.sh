#!/usr/bin/env bash
# A terminal too small for the screen gets a notice until it is large
# enough, and keys typed meanwhile are dropped; Ctrl-Z suspends to the shell and fg brings the screen back whole.
source "$(dirname "$0")/tmux_helpers.bash"

start_wrapped
wait_started
t send-keys a b c
wait_for abc
before=$(screen_text)

t resize-window -x 60 -y 20
wait_for "this one is 60 by 20"
screen_text | grep -qF abc && fail "the screen is drawn into a terminal that is too small"
t send-keys d
t resize-window -x 80 -y 24
wait_for "this one is 80 by"
screen_text | grep -qF abc && fail "the screen is drawn into 24 rows"
t resize-window -x 100 -y 30
wait_for abc
[ "$(screen_text | head -n 25 | sed 's/ *$//')" = \
  "$(printf '%s\n' "$before" | sed 's/ *$//')" ] ||
  fail "the screen did not come back as it was (a key typed unseen must be dropped)"
t resize-window -x 80 -y 25
t send-keys d
wait_for abcd
t send-keys C-c
expect_ended "0 130"

# Suspend and resume need a shell with job control.
start "$PROGRAM_ENV PS1='prompt> ' bash --norc --noprofile -i"
wait_for "prompt>"
t send-keys "'$BIN'; echo \"status=\$?\"" Enter
wait_started
t send-keys x y z
wait_for xyz
t send-keys C-z
wait_for Stopped
[ "$(pane '#{alternate_on}')" = 0 ] || fail "the program stopped without giving the terminal back"
t send-keys fg Enter
wait_for xyz
[ "$(pane '#{alternate_on}')" = 1 ] || fail "the program resumed off its screen"
screen_text | grep -qF "prompt>" && fail "the screen was not redrawn in full after fg"
t send-keys w
wait_for xyzw
t send-keys C-c
wait_for "status="
echo "PASS"
