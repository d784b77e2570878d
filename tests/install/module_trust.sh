#!/usr/bin/env bash
# The curses module is loaded from the installed layout's one folder, and
# only when nobody but root and the user can have put it there or changed
# it: otherwise the program says which path fails and why, in one line,
# and leaves the terminal as it was.
set -u
BUILD=$1
HERE=$(dirname "$0")
[ -e "$BUILD/kalidor-curses.so" ] || { echo "SKIP: curses is linked in, no module"; exit 0; }
# Below the build folder, which the user owns and only the user writes.
TREE=$(mktemp -d "$BUILD/module-trust.XXXXXX")
trap 'chmod -R u+w "$TREE"; rm -rf "$TREE"' EXIT

# A fresh installed layout: bin/kalidor, lib/kalidor/modules/kalidor-curses.so.
layout() {
  rm -rf "$TREE/prefix"
  mkdir -p "$TREE/prefix/bin" "$TREE/prefix/lib/kalidor/modules"
  chmod -R 755 "$TREE/prefix"
  cp "$BUILD/kalidor" "$TREE/prefix/bin/kalidor"
  install -m 644 "$BUILD/kalidor-curses.so" "$TREE/prefix/lib/kalidor/modules/"
}
MODULES=$TREE/prefix/lib/kalidor/modules

# The program refuses to start; $1 is what its one line of error says.
# The tmux helpers run in a subshell, so that each case gets its own.
expect_refused() (
  source "$HERE/../e2e/tmux_helpers.bash" "$TREE/prefix/bin/kalidor"
  start_wrapped "2> $TREE/err"
  expect_ended 1
  [ "$(wc -l < "$TREE/err")" = 1 ] || fail "not one line: $(cat "$TREE/err")"
  grep -qF -- "$1" "$TREE/err" || fail "the error does not say \"$1\": $(cat "$TREE/err")"
  screen_text | grep -q 'KALIDOR' && fail "the full screen was drawn"
  echo "ok: $(cat "$TREE/err")"
)

layout
out=$(bash "$HERE/full_screen_starts.sh" "$TREE/prefix/bin/kalidor") ||
  { echo "FAIL: a private tree: $out"; exit 1; }

cases=(
  "chmod 775 $TREE/prefix/lib|$TREE/prefix/lib is writable by its group"
  "chmod 646 $MODULES/kalidor-curses.so|$MODULES/kalidor-curses.so is writable by others"
  "chmod 1777 $MODULES|$MODULES is writable by others"
  # A module planted beside the program is never looked for.
  "mv $MODULES/kalidor-curses.so $TREE/prefix/bin/|$MODULES/kalidor-curses.so: No such file"
)
if [ "$(id -u)" = 0 ]; then
  cases+=("chown nobody $MODULES/kalidor-curses.so|$MODULES/kalidor-curses.so is owned by user $(id -u nobody)")
fi
for case in "${cases[@]}"; do
  layout
  eval "${case%%|*}"
  out=$(expect_refused "${case#*|}") || { echo "$out"; echo "FAIL: after ${case%%|*}"; exit 1; }
  echo "$out"
done
echo "PASS"
