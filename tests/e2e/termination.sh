#!/usr/bin/env bash
# Every way the program can end, and every stop and continue, leaves the
# terminal as it was: its modes byte for byte, the normal screen, a visible
# cursor, the normal colours and no process behind.
source "$(dirname "$0")/tmux_helpers.bash"

# The exit commands at each prompt.
exit_with() {  # the prompt to reach (none, what, to), then the exit keys
  echo "exit at ${1:-rate}: ${*:2}"
  start_wrapped
  wait_for "Input Exchange Rate"
  if [ -n "$1" ]; then
    t send-keys Enter
    wait_for "┌CONVERT WHAT? ┐"
    [ "$1" = to ] && { t send-keys "1 FOOT" Enter; wait_for " CONVERT TO?"; }
  fi
  shift
  t send-keys "$@"
  expect_ended 0
}
exit_with "" / Enter
exit_with "" '\' Enter
for keys in "/ Enter" "\\ Enter" "Escape Enter" "/x Enter"; do
  # shellcheck disable=SC2086
  exit_with what $keys
done
for keys in "E N D Enter" "EXIT Enter" "/ Enter" "Escape Enter"; do
  # shellcheck disable=SC2086
  exit_with to $keys
done

# TERM unset, unknown or unable to place the cursor: a message, status 1,
# the terminal untouched.
for term_setting in "-u TERM" "TERM=no-such-terminal" "TERM=dumb"; do
  PROGRAM_ENV="env -u LC_ALL -u LC_CTYPE $term_setting LANG=C.UTF-8 $SANDBOX_ENV"
  start "stty -g > $WORK/before; $PROGRAM_ENV '$BIN' 2> $WORK/err; echo \$? > $WORK/status.tmp; \
mv $WORK/status.tmp $WORK/status; stty -g > $WORK/after; echo ENDED; exec sleep 100"
  expect_ended 1
  grep -q "terminal" "$WORK/err" || fail "no message for $term_setting: $(cat "$WORK/err")"
done
PROGRAM_ENV="env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 TERM=$TERM_TYPE $SANDBOX_ENV"

# An invalid UTF-8 byte is the placeholder and does not swallow the keys
# after it.
start_wrapped
wait_started
t send-keys -H ff
t send-keys -H e9
t send-keys -H c3
t send-keys x
wait_for "■■■x"
t send-keys C-u / Enter
expect_ended 0

# Stops and continues under a shell with job control.
shell() {
  start "$PROGRAM_ENV PS1='prompt> ' bash --norc --noprofile -i"
  wait_for "prompt>"
  t send-keys "stty -g > $WORK/before; '$BIN'; stty -g > $WORK/after; echo ENDED" Enter
  wait_started
  pid=$(program_pid)
  [ -n "$pid" ] || fail "no program process"
  t send-keys x y z
  wait_for xyz
}
running() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^ *Z'; }
modes_as_before() {
  wait_for ENDED
  wait_file "$WORK/after"
  cmp -s "$WORK/before" "$WORK/after" || fail "terminal modes not restored after $1"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen after $1"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor stayed hidden after $1"
  # An ended program the shell has not reaped yet is a zombie: ended too.
  for _ in $(seq 100); do running "$pid" || break; sleep 0.05; done
  running "$pid" && fail "the program process was left after $1"
  return 0
}
back_in_full() {  # after fg: the program's screen, modes and keys again
  wait_for xyz
  [ "$(pane '#{alternate_on}')" = 1 ] || fail "the program resumed off its screen after $1"
  screen_text | grep -qF "prompt>" && fail "the screen was not redrawn after $1"
  t send-keys 1 Left 2
  wait_for xyz21
  t send-keys q
  wait_for xyz2q1
  screen_text | grep -qF "xyz2q1q" && fail "a typed key was echoed twice after $1"
  t send-keys C-c
  modes_as_before "$1"
}

# Ctrl-Z, then the job is killed (SIGTERM or SIGHUP) while stopped: it ends
# without writing over the shell and without stopping for terminal output.
for how in "kill %1" "kill -HUP %1"; do
  shell
  t send-keys C-z
  wait_for Stopped
  t send-keys "$how" Enter
  wait_for ENDED
  screen_text | grep -qF "tty output" && fail "the stopped job wrote to the terminal ($how)"
  modes_as_before "$how"
done

# A stop sent from outside (TSTP, and STOP which cannot be caught), then fg.
for signal in TSTP STOP; do
  shell
  kill -s "$signal" "$pid"
  wait_for Stopped
  t send-keys fg Enter
  back_in_full "kill -$signal and fg"
done

# Ctrl-Z and fg.
shell
t send-keys C-z
wait_for Stopped
t send-keys fg Enter
back_in_full "Ctrl-Z and fg"
echo "PASS"
