# Shared by the end-to-end scripts: the program runs in a private tmux
# server at 80x25 and is watched through capture-pane.
set -u

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 <path to the kalidor binary>" >&2
  exit 2
fi
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# Each start gets a private server of its own (a server being killed may
# still hold its socket for a moment); the sockets live in a scratch
# directory, and the files the wrapped program leaves in $WORK.
SCRATCH=$(mktemp -d /tmp/kalidor-e2e.XXXXXX)
WORK=$SCRATCH/run
mkdir "$WORK"
SOCKETS=()
SOCKET=$SCRATCH/tmux-0
cleanup() {
  local socket
  for socket in "${SOCKETS[@]}"; do tmux -S "$socket" kill-server 2>/dev/null; done
  rm -rf "$SCRATCH"
}
trap cleanup EXIT

command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

# A terminal type the program's curses knows, as tmux would pick it.
TERM_TYPE=screen
for candidate in tmux-256color screen-256color; do
  if tput -T "$candidate" colors >/dev/null 2>&1; then TERM_TYPE=$candidate; break; fi
done

# The program's environment: a UTF-8 character set and nothing else of the
# caller's locale (the program follows it: another one gets 7-bit text),
# the colours whatever the caller's NO_COLOR, and a home and state folder of
# its own, never the user's history.
# SANDBOX_ENV goes last in any env line a script writes for itself.
STATE=$SCRATCH/state
mkdir -p "$SCRATCH/home" "$STATE"
SANDBOX_ENV="HOME=$SCRATCH/home XDG_STATE_HOME=$STATE"
PROGRAM_ENV="env -u LC_ALL -u LC_CTYPE -u KALIDOR_NO_HISTORY -u NO_COLOR LANG=C.UTF-8 TERM=$TERM_TYPE $SANDBOX_ENV"

t() { tmux -S "$SOCKET" "$@"; }

# Starts a session running a shell command line; a new start replaces the
# previous session.
start() {
  t kill-server 2>/dev/null
  SOCKET="$SCRATCH/tmux-${#SOCKETS[@]}"
  SOCKETS+=("$SOCKET")
  rm -f "$WORK"/*
  t -f /dev/null new-session -d -x 80 -y 25 "$1" || { echo "FAIL: tmux did not start"; exit 1; }
}

# The program between two terminal-state probes; the pane stays open after.
start_wrapped() {
  start "ulimit -c 0; stty -g > $WORK/before; $PROGRAM_ENV '$BIN' $*; \
echo \$? > $WORK/status.tmp; mv $WORK/status.tmp $WORK/status; stty -g > $WORK/after; \
echo ENDED; exec sleep 100"
}

screen_text() { t capture-pane -p 2>/dev/null; }
screen_sgr() { t capture-pane -p -e 2>/dev/null; }
pane() { t display -p "$1" 2>/dev/null; }

fail() {
  echo "FAIL: $*"
  echo "--- screen (80x25):"
  screen_text | sed 's/^/|/'
  exit 1
}

# Waits up to $2 seconds (default 5) until the screen shows the text.
wait_for() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "the screen never showed: $1"
}

# Waits until the screen no longer shows the text.
wait_gone() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "the screen still shows: $1"
}

# Waits until the program has drawn something.
wait_started() {
  local deadline=$((SECONDS + 5))
  while [ $SECONDS -le $deadline ]; do
    [ "$(pane '#{alternate_on}')" = 1 ] && screen_text | grep -q '[^ ]' && return 0
    sleep 0.05
  done
  fail "the program never drew its screen"
}

wait_file() {
  local deadline=$((SECONDS + ${2:-5}))
  while [ $SECONDS -le $deadline ]; do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  fail "the program did not end (no $(basename "$1"))"
}

# The pid of the program: the one child of the pane's shell.
program_pid() { ps -o pid= --ppid "$(pane '#{pane_pid}')" | head -n 1 | tr -d ' '; }

# After the wrapped program ended: its status, and the terminal as before.
expect_ended() {
  wait_file "$WORK/status" "${2:-5}"
  wait_file "$WORK/after"
  local status
  status=$(cat "$WORK/status")
  case " $1 " in
    *" $status "*) ;;
    *) fail "exit status $status, expected one of: $1" ;;
  esac
  cmp -s "$WORK/before" "$WORK/after" ||
    fail "terminal modes not restored: before $(cat "$WORK/before"), after $(cat "$WORK/after")"
  wait_for ENDED
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "the cursor stayed hidden"
  [ "$(pane '#{keypad_cursor_flag}')" = 0 ] || fail "the keypad stayed in application mode"
  # What the shell prints afterwards is in the terminal's own colours.
  local ended
  ended=$(screen_sgr | grep -F ENDED | sed -E $'s/\e\\[(0|39|49|39;49)?m//g')
  case "$ended" in *$'\e['*) fail "attributes were not reset: $(printf %q "$ended")" ;; esac
  [ -z "$(ps -o pid= --ppid "$(pane '#{pane_pid}')")" ] || fail "a process was left behind"
  return 0
}
