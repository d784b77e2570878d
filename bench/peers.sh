#!/usr/bin/env bash
# kalidor side by side with GNU units in one run: the same conversions through
# `kalidor --batch` and `units -t`, checked to agree, with instructions per
# conversion, wall time and peak memory; start-up instructions; and the bytes
# the full screen writes to a terminal per typed character. The instructions
# are counted twice for kalidor: on the pairs as they repeat in a batch, and
# with no spelling repeated (the letters of every word cased at random).
# Then work by work: one conversion as a whole process, the catalogue's
# part of it, a conversion with no spelling repeated in batches of growing
# size (each figure should be about the same: the cost grows linearly), and
# a conversion of a long bracketed expression (bench/expressions.txt).
#
#   bench/peers.sh [path to kalidor]
#
# Installs nothing: a missing peer or tool is skipped with a message.
# BENCH_CONVERSIONS (10000) sets the batch size, BENCH_COUNTED (1000) the
# conversions run under callgrind for the instruction counts, BENCH_GROWTH
# ("1000 10000 100000") the batch sizes of the growth rows.
set -u
KALIDOR=$(cd "$(dirname "${1:-build/kalidor}")" && pwd)/$(basename "${1:-build/kalidor}")
N=${BENCH_CONVERSIONS:-10000}
COUNTED=${BENCH_COUNTED:-1000}
GROWTH=${BENCH_GROWTH:-1000 10000 100000}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d /tmp/kalidor-peers.XXXXXX)
SOCKET=$WORK/tmux-0
STARTS=0
cleanup() {
  local socket
  for socket in "$WORK"/tmux-*; do tmux -S "$socket" kill-server 2> /dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

[ -x "$KALIDOR" ] || { echo "no kalidor at $KALIDOR (make program first)" >&2; exit 2; }
has() { command -v "$1" >/dev/null 2>&1; }
UNITS=yes
has units || { UNITS=; echo "GNU units is not installed: its side is skipped (apt-get install units)"; }
has valgrind || echo "valgrind is not installed: no instruction counts"
has tmux || echo "tmux is not installed: no start-up count and no terminal bytes"
TIME=/usr/bin/time
[ -x "$TIME" ] || { TIME=; echo "GNU time is not installed: no wall time or peak memory"; }

# Money at the peer's own exchange rate, so that both sides can agree.
RATE=1.344
[ -n "$UNITS" ] && RATE=$(units -t USD CAD)

# The inputs of n conversions, cycling through the pairs: kalidor's lines,
# units' lines, and the temperature row to read for each conversion.
make_inputs() {
  grep -v '^#' "$HERE/pairs.txt" | awk -F'|' -v n="$1" -v k="$WORK/k.$1" -v u="$WORK/u.$1" \
    -v p="$WORK/p.$1" '
    { q[NR] = $1; t[NR] = $2; h[NR] = $3; w[NR] = $4; r[NR] = $5 }
    END {
      printf "" > k; printf "" > u; printf "" > p
      for (i = 0; i < n; i++) {
        j = i % NR + 1
        print q[j] > k; if (t[j] != "") print t[j] > k
        print h[j] > u; print w[j] > u
        print r[j] > p
      }
    }'
}

# One number per conversion from kalidor's rows: the RAW answer, or the
# wanted row of a temperature block.
kalidor_values() {
  awk -v picks="$1" '
    BEGIN { while ((getline l < picks) > 0) pick[++np] = l }
    function number(text) { gsub(/D/, "E", text); gsub(/[^0-9.eE+-]/, "", text); sub(/^\+/, "", text); return text + 0 }
    /^ RESULT: / { result = 1; next }
    result && /^      x:  / { result = 0; i++; print number($2); next }
    /^A TEMPERATURE of/ { i++; rows = 3; found = 0; next }
    rows > 0 { rows--; if (!found && index($0, pick[i])) { found = 1; print number($2) } }'
}

# Instructions of a command reading a file, by callgrind; its profile stays
# in $WORK/cg.out.
total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }
instructions() {
  local input=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$WORK/cg.out" "$@" < "$input" > /dev/null 2> "$WORK/cg.err"
  total "$WORK/cg.out"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }

echo "== $N conversions (pairs: $HERE/pairs.txt), exchange rate $RATE"
make_inputs "$N"
make_inputs "$COUNTED"
make_inputs 0

# The same conversions with every word's letters in a random case: kalidor
# reads them alike, but no spelling repeats, so that no figure can rest on
# what an earlier conversion left behind.
random_case() {
  awk 'BEGIN { srand(7) }
    { out = ""
      for (i = 1; i <= length($0); i++) {
        c = substr($0, i, 1)
        if (c ~ /[A-Za-z]/) c = rand() < 0.5 ? tolower(c) : toupper(c)
        out = out c
      }
      print out }' "$1"
}
random_case "$WORK/k.$COUNTED" > "$WORK/kc.$COUNTED"

"$KALIDOR" --rate "$RATE" --batch < "$WORK/k.$N" > "$WORK/k.out" 2> "$WORK/k.err"
echo "kalidor --batch: exit status $?, $(wc -l < "$WORK/k.err") rows on stderr"
kalidor_values "$WORK/p.$N" < "$WORK/k.out" > "$WORK/k.values"
if [ -n "$UNITS" ]; then
  units -t < "$WORK/u.$N" > "$WORK/u.values" 2> "$WORK/u.err"
  echo "units -t: exit status $?"
  paste -d' ' "$WORK/k.values" "$WORK/u.values" | awk -v n="$N" '
    { a = $1; b = $2; d = a - b; if (d < 0) d = -d; m = (a < 0 ? -a : a); if ((b < 0 ? -b : b) > m) m = (b < 0 ? -b : b)
      if (NF < 2 || d > 1e-4 * m) { bad++; if (bad <= 5) print "  differ at conversion " NR ": kalidor " a ", units " b } }
    END { printf "agreement to 4 significant digits: %d of %d conversions%s\n", NR - bad, n, (NR == n ? "" : " (counts differ: " NR " values)") }'
fi

declare -A IPC WALL PEAK
if has valgrind; then
  k1=$(instructions "$WORK/k.$COUNTED" "$KALIDOR" --rate "$RATE" --batch)
  k0=$(instructions "$WORK/k.0" "$KALIDOR" --rate "$RATE" --batch)
  IPC[kalidor]=$(( (k1 - k0) / COUNTED ))
  kc=$(instructions "$WORK/kc.$COUNTED" "$KALIDOR" --rate "$RATE" --batch)
  IPC[kalidor_cold]=$(( (kc - k0) / COUNTED ))
  if [ -n "$UNITS" ]; then
    u1=$(instructions "$WORK/u.$COUNTED" units -t)
    u0=$(instructions "$WORK/u.0" units -t)
    IPC[units]=$(( (u1 - u0) / COUNTED ))
  fi
fi
if [ -n "$TIME" ]; then
  $TIME -f '%e %M' -o "$WORK/time" "$KALIDOR" --rate "$RATE" --batch < "$WORK/k.$N" > /dev/null 2>&1
  read -r WALL[kalidor] PEAK[kalidor] < "$WORK/time"
  if [ -n "$UNITS" ]; then
    $TIME -f '%e %M' -o "$WORK/time" units -t < "$WORK/u.$N" > /dev/null 2>&1
    read -r WALL[units] PEAK[units] < "$WORK/time"
  fi
fi
printf '%-28s %14s %14s %8s\n' "" kalidor "GNU units" ratio
row() { printf '%-28s %14s %14s %8s\n' "$1" "${2:--}" "${3:--}" "$(ratio "${2:-0}" "${3:-0}")"; }
row "instructions/conversion" "${IPC[kalidor]:-}" "${IPC[units]:-}"
row "  no spelling repeated" "${IPC[kalidor_cold]:-}" "${IPC[units]:-}"
row "wall time, $N conv. (s)" "${WALL[kalidor]:-}" "${WALL[units]:-}"
row "peak memory (KiB)" "${PEAK[kalidor]:-}" "${PEAK[units]:-}"

# --- Work by work, in instructions.
if has valgrind; then
  echo "== work by work, in instructions (callgrind)"
  work() { printf '%-52s %12s %12s %8s\n' "$1" "${2:--}" "${3:--}" "$(ratio "${2:-0}" "${3:-0}")"; }
  printf '%-52s %12s %12s %8s\n' "" kalidor "GNU units" ratio
  k=$(instructions /dev/null "$KALIDOR" --rate "$RATE" '62 MILES PER HOUR' 'KILO_METRES PER HOUR')
  u=
  [ -n "$UNITS" ] && u=$(instructions /dev/null units -t '62 mph' 'km/hr')
  work "one conversion, the whole process" "$k" "$u"
  if has callgrind_annotate; then
    instructions /dev/null "$KALIDOR" --rate "$RATE" '62 MILES PER HOUR' 'KILO_METRES PER HOUR' > /dev/null
    c=$(callgrind_annotate --inclusive=yes --threshold=100 "$WORK/cg.out" 2> /dev/null |
      awk '/catalogue::LoadCatalogue\(/ { gsub(",", "", $1); print $1; exit }')
    work "  of which loading the catalogue" "${c:-0}" ""
  fi
  for n in $GROWTH; do
    make_inputs "$n"
    random_case "$WORK/k.$n" > "$WORK/kc.$n"
    kc=$(instructions "$WORK/kc.$n" "$KALIDOR" --rate "$RATE" --batch)
    u=
    if [ -n "$UNITS" ]; then
      u1=$(instructions "$WORK/u.$n" units -t)
      u=$(( (u1 - u0) / n ))
    fi
    work "per conversion, $n lines, no spelling repeated" "$(( (kc - k0) / n ))" "$u"
  done
  # The expressions cycled to COUNTED conversions of metres to feet; for GNU
  # units, in parentheses only, as a factor of the unit.
  grep -v '^#' "$HERE/expressions.txt" | awk -v n="$COUNTED" -v k="$WORK/ke" -v u="$WORK/ue" '
    { e[NR] = $0 }
    END {
      printf "" > k; printf "" > u
      for (i = 0; i < n; i++) {
        x = e[i % NR + 1]
        print x " METRES" > k; print "FEET" > k
        gsub(/[[{]/, "(", x); gsub(/[]}]/, ")", x)
        print "(" x ") m" > u; print "ft" > u
      }
    }'
  ke=$(instructions "$WORK/ke" "$KALIDOR" --rate "$RATE" --batch)
  u=
  if [ -n "$UNITS" ]; then
    ue=$(instructions "$WORK/ue" units -t)
    u=$(( (ue - u0) / COUNTED ))
  fi
  work "per conversion, five bracketed expressions" "$(( (ke - k0) / COUNTED ))" "$u"
fi

# --- The full screen in a terminal (tmux at 80x25).
has tmux || exit 0
TERM_TYPE=screen
for candidate in tmux-256color screen-256color; do
  if tput -T "$candidate" colors > /dev/null 2>&1; then TERM_TYPE=$candidate; break; fi
done
t() { tmux -S "$SOCKET" "$@"; }
start() {  # each start on a server of its own: a dying one may keep its socket
  t kill-server 2> /dev/null
  STARTS=$((STARTS + 1))
  SOCKET=$WORK/tmux-$STARTS
  t -f /dev/null new-session -d -x 80 -y 25 "env TERM=$TERM_TYPE $1; exec sleep 600"
}
wait_for() {  # text [seconds]
  local deadline=$((SECONDS + ${2:-10}))
  until t capture-pane -p 2> /dev/null | grep -qF -- "$1"; do
    [ $SECONDS -gt $deadline ] && { echo "  (the screen never showed: $1)"; return 1; }
    sleep 0.02
  done
}
program_pid() { ps -o pid= --ppid "$(t display -p '#{pane_pid}')" | head -n 1 | tr -d ' '; }

if has valgrind && has callgrind_control; then
  echo "== start-up in instructions"
  start "valgrind --tool=callgrind --callgrind-out-file=$WORK/start.%p '$KALIDOR'"
  if wait_for "Input Exchange Rate" 60; then
    pid=$(program_pid)
    callgrind_control -d "$pid" > /dev/null 2>&1
    until ls "$WORK"/start.*.1 > /dev/null 2>&1; do sleep 0.05; done
    first=$(awk '/^(summary|totals):/ { print $2; exit }' "$WORK"/start.*.1)
    t send-keys Enter
    wait_for "CONVERT WHAT?" 60 && t send-keys / Enter
    until [ -s "$WORK/start.$pid" ]; do sleep 0.05; done
    sleep 0.2  # the final dump is written in one go at exit
    # A dump starts the counts afresh: the session is both parts.
    session=$(( first + $(awk '/^(summary|totals):/ { print $2; exit }' "$WORK/start.$pid") ))
    one=
    [ -n "$UNITS" ] && one=$(instructions /dev/null units -t '62 mph' 'km/hr')
    printf '%-40s %14s\n' "kalidor to the first painted screen" "$first"
    printf '%-40s %14s\n' "kalidor session, start-up to exit" "$session"
    [ -n "$one" ] && printf '%-40s %14s\n' "one whole units -t conversion" "$one" &&
      printf '%-40s %14s\n' "first screen / units conversion" "$(ratio "$first" "$one")"
  fi
fi

echo "== bytes written to the terminal"
start "'$KALIDOR'"
wait_for "Input Exchange Rate" && t send-keys Enter && wait_for "CONVERT WHAT?" || exit 0
t pipe-pane -O "cat >> $WORK/bytes"
size() { stat -c %s "$WORK/bytes" 2> /dev/null || echo 0; }
settled() {  # waits until the recorded output stops growing
  local last=-1 now
  now=$(size)
  while [ "$now" != "$last" ]; do last=$now; sleep 0.1; now=$(size); done
  echo "$now"
}
before=$(settled)
typed=QWERTYUIOPASDFGHJKLZ
for ((i = 1; i <= ${#typed}; i++)); do
  t send-keys -l "${typed:i-1:1}"
  wait_for "${typed:0:i}" > /dev/null
done
after=$(settled)
printf '%-40s %14s\n' "per typed character at CONVERT WHAT?" \
  "$(awk -v b="$((after - before))" -v n="${#typed}" 'BEGIN { printf "%.1f", b / n }')"
t send-keys -l /; t send-keys Enter
start "'$KALIDOR'"
wait_for "Input Exchange Rate" && t send-keys Enter && wait_for "CONVERT WHAT?" || exit 0
rm -f "$WORK/bytes"
t pipe-pane -O "cat >> $WORK/bytes"
before=$(settled)
t send-keys -l "62 MILES PER HOUR"; t send-keys Enter
wait_for " CONVERT TO?" > /dev/null
t send-keys -l "KILO_METRES PER HOUR"; t send-keys Enter
wait_for "RAW answer!" > /dev/null
after=$(settled)
printf '%-40s %14s\n' "one whole conversion (39 keys)" "$((after - before))"
t send-keys -l /; t send-keys Enter
