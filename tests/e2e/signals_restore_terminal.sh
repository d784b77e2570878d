#!/usr/bin/env bash
# However the program ends (Ctrl-C, a signal, a crash, its terminal going
# away) the terminal is given back as it was.
source "$(dirname "$0")/tmux_helpers.bash"

# Ctrl-C ends the program (the dialogue may end it as its exit command does).
start_wrapped
wait_started
t send-keys a b c
wait_for abc
t send-keys C-c
expect_ended "0 130"

# Fatal signals: the default action still ends the program, after the
# terminal has been restored.
for signal in TERM HUP QUIT INT SEGV ABRT PIPE; do
  start_wrapped
  wait_started
  t send-keys a b c
  wait_for abc
  pid=$(program_pid)
  [ -n "$pid" ] || fail "no program process to signal"
  kill -s "$signal" "$pid"
  expect_ended "$((128 + $(kill -l "$signal")))"
done

# The terminal goes away while its hangup signal is ignored: the program
# must notice the input has ended and stop, not spin.
start "trap '' HUP; $PROGRAM_ENV '$BIN' 2> $WORK/err; echo \$? > $WORK/status"
wait_started
pid=$(program_pid)
[ -n "$pid" ] || fail "no program process"
t kill-server
deadline=$((SECONDS + 5))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -le $deadline ]; do sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then
  cpu=$(ps -o time= -p "$pid")
  kill -s KILL "$pid"
  echo "FAIL: the program kept running after its terminal closed (cpu time $cpu)"
  exit 1
fi
for _ in $(seq 100); do [ -s "$WORK/status" ] && break; sleep 0.05; done
[ "$(cat "$WORK/status" 2>/dev/null)" = 1 ] ||
  { echo "FAIL: closed input gave status $(cat "$WORK/status" 2>/dev/null), expected 1"; exit 1; }
echo "PASS"
