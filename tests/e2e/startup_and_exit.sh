#!/usr/bin/env bash
# Start-up in a real terminal: glyphs, colours, keys of the line editor,
# and the exit line giving the terminal back with the last page left on it.
source "$(dirname "$0")/tmux_helpers.bash"

# Standard input that is no terminal: one line on stderr, status 2.
err=$("$BIN" < /dev/null 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || { echo "FAIL: non-terminal input gave status $status, expected 2"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] ||
  { echo "FAIL: non-terminal input should give one error line, got: $err"; exit 1; }

start_wrapped
wait_started

# The first text of the screen is yellow (bright brown) on blue: the SGR
# parameters in force before its first letter.
first=$(screen_sgr | grep -m 1 '[A-Za-z]')
lead=$(printf '%s' "$first" | sed -E 's/^(( *\x1b\[[0-9;]*m)*).*/\1/')
params=" $(printf '%s' "$lead" | grep -o $'\e\\[[0-9;]*m' | tr -d '\033[m ' | tr ';\n' '  ') "
case "$params" in
  *" 93 "*|*" 1 "*" 33 "*|*" 33 "*" 1 "*) ;;
  *) fail "first text row is not bright yellow: $(printf '%q' "$first")" ;;
esac
case "$params" in *" 44 "*) ;; *) fail "first text row is not on blue: $(printf '%q' "$first")" ;; esac
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "no visible cursor while input is read"

# Escape alone arrives at once (not after the long default delay).
begin=$(date +%s%N)
t send-keys Escape
wait_for "←" 3
elapsed_ms=$(( ($(date +%s%N) - begin) / 1000000 ))
[ $elapsed_ms -lt 600 ] || fail "a lone Escape took ${elapsed_ms} ms to arrive"

# Control bytes without an editing meaning show as their glyphs; a typed character without a screen
# code shows as the placeholder, never dropped; editing keys move in the line.
t send-keys 1 C-b 2
t send-keys -l "é€"
wait_for "←1☻2é■"
t send-keys Left Left x Home h End e
wait_for "h←1☻2xé■e"
# Arrows, function and page keys are keys, never a stray Escape.
t send-keys Up Down F1 F5 F10 PageUp PageDown z
wait_for "h←1☻2xé■ez"
screen_text | grep -qF "h←1☻2xé■ez[" && fail "a key sequence leaked into the line"
t send-keys BSpace BSpace
wait_gone "h←1☻2xé■ez"
wait_for "h←1☻2xé■"
[ "$(pane '#{cursor_x}')" -gt 0 ] || fail "the cursor is not after the typed text"

# The exit line ends the program normally.
t send-keys Home Delete Delete Delete Delete Delete Delete Delete Delete
wait_gone "h←1☻2xé■"
t send-keys / Enter
expect_ended 0

# The last page stays on the terminal, in its colours, above the shell.
page=$(screen_text | sed -n '/^ENDED$/q;p')
printf '%s\n' "$page" | grep -q '[^ ]' || fail "no page left on the terminal after the exit"
screen_sgr | sed -n '/ENDED/q;p' | grep -q $'\e\\[[0-9;]*44m' ||
  fail "the page left on the terminal lost its blue background"
echo "PASS"
